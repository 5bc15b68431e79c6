#pragma once
// A mesh split into its connected pieces: triangles belong together when they share a vertex.
#include "SampleMesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sample {

// Each piece re-indexed from zero, in the order their first triangles come; vertices that no triangle
// uses are dropped. Names are left empty.
std::vector<SampleMesh> SplitComponents(const std::vector<std::array<float, 3>>& positions,
                                        const std::vector<std::uint32_t>& indices);

} // namespace sample
