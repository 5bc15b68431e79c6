/*
 * Reads the foot mesh, scales it to millimetres, splits it into connected pieces and has them
 * named as bones, passing on the error of the reading or naming step that fails. The order of the
 * parts is the one the naming returns, and later code builds structure ids from it.
 */
#include "FootBones.h"
#include "MeshComponents.h"
#include "OffReader.h"
#include "SampleSources.h"

#include <utility>

namespace sample {
namespace {

// bones.off states no unit. At 20 mm a unit the foot is 225 mm from heel to toe, an adult's.
constexpr float kMillimetresPerUnit = 20.0F;

const char* const kFootCredit =
    "Foot skeleton: bones.off from the geometry library demo data in Debian's libcgal-demo package. "
    "Its copyright file (libcgal-dev) says that files without an explicit copyright notice, such as "
    "the examples and demos, are licensed under the Creative Commons CC0 1.0 license "
    "(https://creativecommons.org/publicdomain/zero/1.0/).";

} // namespace

platform::Result<SampleSource> ReadFootSkeleton(const std::string& offPath) {
    platform::Result<OffMesh> mesh = ReadOff(offPath);
    if (!mesh) return platform::Result<SampleSource>::failure(mesh.error);
    // Scaled in place before the split, so the pieces already carry millimetres: 11.25 units
    // become 225 mm.
    for (auto& p : mesh.value.positions)
        for (float& c : p)
            c *= kMillimetresPerUnit;
    std::vector<SampleMesh> pieces = SplitComponents(mesh.value.positions, mesh.value.indices);
    // Fails unless the split gave exactly 26 pieces.
    platform::Result<std::vector<SampleMesh>> bones = NameFootBones(std::move(pieces), offPath);
    if (!bones) return platform::Result<SampleSource>::failure(bones.error);
    SampleSource source;
    source.title = "Foot skeleton";
    source.credit = kFootCredit;
    source.parts = std::move(bones.value);
    return platform::Result<SampleSource>::success(std::move(source));
}

} // namespace sample
