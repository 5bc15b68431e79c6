// A mesh record's text: Base64, then the LZF block, then the mesh, then the mirrored copy and the
// tangents.
#include "FuzzInput.h"

#include "composition/AtlasMesh.h"

using KES::MESHES_lib::ATLAS_Mesh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    ATLAS_Mesh record("M_FUZZ");
    record.Str = std::string(atlas::fuzz::textOf(data, size));
    if (record.Deserializar_MESH_SUBFUNCTION_Str(true) && record.mesh) {
        ATLAS_Mesh::Solve(*record.mesh, false);
        if (record.mesh_simetric) ATLAS_Mesh::Solve(*record.mesh_simetric, true);
    }
    return 0;
}
