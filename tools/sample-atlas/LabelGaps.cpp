#include "LabelGaps.h"

#include <array>
#include <cstddef>
#include <vector>

namespace sample {
namespace {

using Mask = std::vector<std::uint8_t>;

// The six neighbours of voxel `at` that lie in the volume.
template <class F> void ForNeighbours(const LabelVolume& v, std::size_t at, F&& f) {
    const std::size_t nx = v.size[0], ny = v.size[1], nz = v.size[2];
    const std::size_t i = at % nx, j = (at / nx) % ny, k = at / (nx * ny);
    if (i > 0) f(at - 1);
    if (i + 1 < nx) f(at + 1);
    if (j > 0) f(at - nx);
    if (j + 1 < ny) f(at + nx);
    if (k > 0) f(at - nx * ny);
    if (k + 1 < nz) f(at + nx * ny);
}

// One step of dilation (grow) or erosion (shrink) of `mask` over the six neighbours; beyond the
// volume's faces is outside.
Mask Step(const LabelVolume& v, const Mask& mask, bool grow) {
    Mask out(mask);
    for (std::size_t at = 0; at < mask.size(); ++at) {
        if ((mask[at] != 0) == grow) continue;
        bool touches = false;
        int inVolume = 0;
        ForNeighbours(v, at, [&](std::size_t n) {
            ++inVolume;
            touches = touches || (mask[n] != 0) == grow;
        });
        if (!grow && inVolume < 6) touches = true;
        if (touches) out[at] = grow ? 1 : 0;
    }
    return out;
}

} // namespace

void FillEnclosedGaps(LabelVolume& volume, int radius) {
    Mask closed(volume.labels.size());
    for (std::size_t at = 0; at < closed.size(); ++at)
        closed[at] = volume.labels[at] != 0 ? 1 : 0;
    for (int r = 0; r < radius; ++r)
        closed = Step(volume, closed, true);
    for (int r = 0; r < radius; ++r)
        closed = Step(volume, closed, false);
    // Grown in one layer at a time, each gap voxel taking the label of its first labelled neighbour.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::uint32_t> next(volume.labels);
        for (std::size_t at = 0; at < next.size(); ++at) {
            if (volume.labels[at] != 0 || closed[at] == 0) continue;
            ForNeighbours(volume, at, [&](std::size_t n) {
                if (next[at] == 0 && volume.labels[n] != 0) next[at] = volume.labels[n];
            });
            changed = changed || next[at] != 0;
        }
        volume.labels.swap(next);
    }
}

} // namespace sample
