#pragma once
// One named surface read from a sample source, before it becomes the atlas's content records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

struct SampleMesh {
    std::string name;                               // readable English name: "Calcaneus", "Left hippocampus"
    std::string nameEs;                             // Spanish name where one is known, else empty
    std::vector<std::array<float, 3>> positions;    // millimetres, the source's own frame
    std::vector<std::uint32_t> indices;             // triangles, counter-clockwise seen from outside
    std::array<float, 3> colour{0.9F, 0.88F, 0.8F}; // 0..1
};

// A source read whole: its parts and the credit line that goes into the item texts.
struct SampleSource {
    std::string title;
    std::string credit;
    std::vector<SampleMesh> parts;
};

std::size_t TriangleCount(const SampleSource& source);

} // namespace sample
