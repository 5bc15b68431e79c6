/*
 * Works on its own copy, so the source mesh keeps its data.
 */
#include "composition/MirroredMesh.h"

#include <utility>

namespace KES::MESHES_lib {

std::shared_ptr<platform::Mesh> MirroredMesh::Build(const platform::Mesh& mesh) {
    auto copy = std::make_shared<platform::Mesh>(mesh);
    for (glm::vec3& p : copy->positions)
        p.x = -p.x;
    for (glm::vec3& n : copy->normals)
        n = -n;
    // Negating x turns the winding round; the swap restores it before the normals are computed
    // again.
    for (std::size_t k = 0; k + 2 < copy->indices.size(); k += 3)
        std::swap(copy->indices[k], copy->indices[k + 1]);
    copy->recalculateNormals();
    copy->recalculateBounds();
    return copy;
}

} // namespace KES::MESHES_lib
