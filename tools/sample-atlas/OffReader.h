#pragma once
// The Object File Format's ASCII form as our sample sources use it: "OFF", the counts, the
// vertices, then the faces. Faces of more than three corners are fanned into triangles.
#include "platform/base/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sample {

struct OffMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::uint32_t> indices; // triangles
};

// `name` only goes into the failure messages ("bones.off line 7: ...").
platform::Result<OffMesh> ParseOff(std::string_view text, const std::string& name);
platform::Result<OffMesh> ReadOff(const std::string& path);

} // namespace sample
