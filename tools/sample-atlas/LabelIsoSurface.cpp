#include "LabelIsoSurface.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace sample {
namespace {

// On the box grown by a margin that holds the blur's reach and one empty layer: the label's
// blurred mask less the largest blurred mask of any other label (the unlabelled voxels and the
// space beyond the volume being one more). Its zero is where the label stops being the most
// present, which is the same place seen from either side of a border: neighbouring surfaces
// meet without a gap.
constexpr float kKeep = 0.05F;

class Field {
  public:
    Field(const LabelVolume& v, std::uint32_t label, const VoxelBox& box, float sigma) {
        const int reach = static_cast<int>(std::ceil(3.0F * sigma));
        const int margin = reach + 1;
        for (std::size_t a = 0; a < 3; ++a) {
            origin_[a] = static_cast<int>(box.lo[a]) - margin;
            n_[a] = static_cast<int>(box.hi[a] - box.lo[a]) + 2 * margin;
        }
        const std::size_t count = static_cast<std::size_t>(n_[0]) * n_[1] * n_[2];
        // The label of each grid point; beyond the volume counts as unlabelled.
        std::vector<std::uint32_t> labels(count, 0);
        std::set<std::uint32_t> present;
        for (int k = 0; k < n_[2]; ++k)
            for (int j = 0; j < n_[1]; ++j)
                for (int i = 0; i < n_[0]; ++i) {
                    const int x = i + origin_[0], y = j + origin_[1], z = k + origin_[2];
                    if (x < 0 || y < 0 || z < 0 || x >= static_cast<int>(v.size[0]) ||
                        y >= static_cast<int>(v.size[1]) || z >= static_cast<int>(v.size[2]))
                        continue;
                    const std::uint32_t l = v.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y),
                                                 static_cast<std::size_t>(z));
                    labels[index(i, j, k)] = l;
                }
        for (std::uint32_t l : labels)
            present.insert(l);
        present.insert(0);
        std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
        float sum = 0;
        for (int d = -reach; d <= reach; ++d)
            sum += kernel[static_cast<std::size_t>(d + reach)] =
                std::exp(-0.5F * static_cast<float>(d * d) / (sigma * sigma));
        for (float& w : kernel)
            w /= sum;
        values_.assign(count, 0.0F);
        std::vector<float> others(count, 0.0F);
        for (std::uint32_t l : present) {
            std::vector<float> mask(count, 0.0F);
            for (std::size_t p = 0; p < count; ++p)
                mask[p] = labels[p] == l ? 1.0F : 0.0F;
            for (int axis = 0; axis < 3; ++axis)
                blur(mask, axis, kernel, reach);
            if (l == label)
                values_.swap(mask);
            else
                for (std::size_t p = 0; p < count; ++p)
                    others[p] = std::max(others[p], mask[p]);
        }
        std::size_t kept = 0;
        for (std::size_t p = 0; p < count; ++p) {
            values_[p] -= others[p];
            kept += labels[p] == label && values_[p] > 0;
        }
        // A region too small for the blur to leave it anywhere the most present (a voxel or two)
        // keeps its voxels on its side: the surface then lies between their centres.
        if (kept == 0)
            for (std::size_t p = 0; p < count; ++p)
                values_[p] = labels[p] == label ? std::max(values_[p], kKeep) : std::min(values_[p], -kKeep);
    }

    float get(int i, int j, int k) const { return values_[index(i, j, k)]; }
    const std::array<int, 3>& size() const { return n_; }
    const std::array<int, 3>& origin() const { return origin_; }

  private:
    std::size_t index(int i, int j, int k) const {
        return static_cast<std::size_t>(i + n_[0] * (j + n_[1] * k));
    }

    void blur(std::vector<float>& values, int axis, const std::vector<float>& kernel, int reach) const {
        std::vector<float> out(values.size(), 0.0F);
        const int stride = axis == 0 ? 1 : (axis == 1 ? n_[0] : n_[0] * n_[1]);
        for (int k = 0; k < n_[2]; ++k)
            for (int j = 0; j < n_[1]; ++j)
                for (int i = 0; i < n_[0]; ++i) {
                    const int p[3] = {i, j, k};
                    const std::size_t here = index(i, j, k);
                    float s = 0;
                    for (int d = -reach; d <= reach; ++d) {
                        const int q = p[axis] + d;
                        if (q < 0 || q >= n_[axis]) continue;
                        s += kernel[static_cast<std::size_t>(d + reach)] *
                             values[static_cast<std::size_t>(static_cast<long>(here) +
                                                             static_cast<long>(d) * stride)];
                    }
                    out[here] = s;
                }
        values.swap(out);
    }

    std::array<int, 3> origin_{}, n_{};
    std::vector<float> values_;
};

} // namespace

SampleMesh LabelIsoSurface(const LabelVolume& volume, std::uint32_t label, const VoxelBox& box,
                           const IsoSettings& settings) {
    const Field f(volume, label, box, settings.sigma);
    const auto& n = f.size();
    const float level = 0.0F;
    SampleMesh mesh;
    // The vertex of each cell (lower corner i, j, k) the level crosses, or -1.
    std::vector<std::int64_t> cell(static_cast<std::size_t>(n[0]) * n[1] * n[2], -1);
    auto cellIndex = [&](int i, int j, int k) { return static_cast<std::size_t>(i + n[0] * (j + n[1] * k)); };
    for (int k = 0; k + 1 < n[2]; ++k)
        for (int j = 0; j + 1 < n[1]; ++j)
            for (int i = 0; i + 1 < n[0]; ++i) {
                std::array<float, 3> sum{};
                int crossings = 0;
                // The twelve edges: along each axis, from the four corners on the cell's lower face.
                for (int a = 0; a < 3; ++a)
                    for (int e = 0; e < 4; ++e) {
                        std::array<int, 3> p{i, j, k};
                        p[(a + 1) % 3] += e & 1;
                        p[(a + 2) % 3] += (e >> 1) & 1;
                        std::array<int, 3> q = p;
                        ++q[a];
                        const float f0 = f.get(p[0], p[1], p[2]), f1 = f.get(q[0], q[1], q[2]);
                        if ((f0 > level) == (f1 > level)) continue;
                        const float t = (level - f0) / (f1 - f0);
                        for (int c = 0; c < 3; ++c)
                            sum[c] += static_cast<float>(p[c]) + (c == a ? t : 0.0F);
                        ++crossings;
                    }
                if (crossings == 0) continue;
                cell[cellIndex(i, j, k)] = static_cast<std::int64_t>(mesh.positions.size());
                std::array<float, 3> at{};
                for (int c = 0; c < 3; ++c)
                    at[c] = sum[c] / static_cast<float>(crossings) + static_cast<float>(f.origin()[c]);
                mesh.positions.push_back(at);
            }
    // A quad of the four cells round each crossed grid edge, wound counter-clockwise seen from
    // the side the field falls towards (outside).
    for (int k = 1; k + 1 < n[2]; ++k)
        for (int j = 1; j + 1 < n[1]; ++j)
            for (int i = 1; i + 1 < n[0]; ++i)
                for (int a = 0; a < 3; ++a) {
                    std::array<int, 3> q{i, j, k};
                    ++q[a];
                    const bool in0 = f.get(i, j, k) > level, in1 = f.get(q[0], q[1], q[2]) > level;
                    if (in0 == in1) continue;
                    const int u = (a + 1) % 3, v = (a + 2) % 3;
                    std::array<std::int64_t, 4> quad{};
                    const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
                    bool whole = true;
                    for (int c = 0; c < 4; ++c) {
                        std::array<int, 3> p{i, j, k};
                        p[u] -= du[c];
                        p[v] -= dv[c];
                        quad[c] = cell[cellIndex(p[0], p[1], p[2])];
                        whole = whole && quad[c] >= 0;
                    }
                    if (!whole) continue;
                    if (!in0) std::swap(quad[1], quad[3]);
                    for (int c : {0, 1, 2, 0, 2, 3})
                        mesh.indices.push_back(static_cast<std::uint32_t>(quad[static_cast<std::size_t>(c)]));
                }
    return mesh;
}

} // namespace sample
