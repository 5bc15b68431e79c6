/*
 * Counts a source's triangles over all its parts, three indices to each.
 */
#include "SampleMesh.h"

namespace sample {

std::size_t TriangleCount(const SampleSource& source) {
    std::size_t total = 0;
    for (const SampleMesh& part : source.parts)
        total += part.indices.size() / 3;
    return total;
}

} // namespace sample
