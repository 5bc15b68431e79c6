// A mesh record's text: Base64, then the LZF block, then the mesh, then the mirrored copy and the
// tangents.
#include "FuzzInput.h"

#include "composition/AtlasMesh.h"

#include <cmath>
#include <cstdlib>

using KES::MESHES_lib::ATLAS_Mesh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    ATLAS_Mesh record("M_FUZZ");
    record.Str = std::string(atlas::fuzz::textOf(data, size));
    if (!record.Deserializar_MESH_SUBFUNCTION_Str(true) || !record.mesh) return 0;
    // Whatever the coordinates, the normals drawn and the mirrored copy's normals are finite.
    platform::Mesh own = *record.mesh;
    own.recalculateNormals();
    for (const platform::Mesh* mesh : {&own, record.mesh_simetric.get()})
        for (const glm::vec3& n : mesh ? mesh->normals : std::vector<glm::vec3>{})
            if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) std::abort();
    ATLAS_Mesh::Solve(*record.mesh, false);
    if (record.mesh_simetric) ATLAS_Mesh::Solve(*record.mesh_simetric, true);
    return 0;
}
