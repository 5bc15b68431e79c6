/*
 * Judges whether a mesh is closed by tallying directed edges, and finds its volume by adding up
 * signed tetrahedra; neither looks at a trailing incomplete triangle.
 */
#include "MeshChecks.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace sample::test {

bool IsWatertight(const SampleMesh& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (std::size_t e = 0; e < 3; ++e)
            ++edges[{mesh.indices[t + e], mesh.indices[t + (e + 1) % 3]}];
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // Neighbours wound the same way both add the edge (a, b), so its count reaches 2 and the
        // mesh fails.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
    }
    // A mesh without triangles has no edges and is not watertight.
    return !edges.empty();
}

double SignedVolume(const SampleMesh& mesh) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto& a = mesh.positions[mesh.indices[t]];
        const auto& b = mesh.positions[mesh.indices[t + 1]];
        const auto& c = mesh.positions[mesh.indices[t + 2]];
        // One term is a · (b × c) / 6, the signed volume of the tetrahedron from the origin to the
        // triangle.
        v += (double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
              double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
              double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0])) /
             6.0;
    }
    return v;
}

} // namespace sample::test
