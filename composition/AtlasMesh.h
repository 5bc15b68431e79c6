#pragma once
// The mesh record: arrives as a small XML document whose MeshString is Base64 of an LZF block
// of the binary mesh, kept as text in Str until the mesh receiver decodes it.
#include "core/AtlasObject.h"

#include "platform/base/Result.h"
#include "platform/gfx/Mesh.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KES::MESHES_lib {

class ATLAS_Mesh : public ATLAS_OBJECT {
  public:
    // An empty id gives a generated one.
    explicit ATLAS_Mesh(const std::string& id);

    std::shared_ptr<platform::Mesh> mesh;
    std::shared_ptr<platform::Mesh> mesh_simetric;
    bool mesh_deserialized = false;
    bool mesh_simetric_deserialized = false;
    int32_t vertCount = 0;
    int32_t triCount = 0; // length of the index list

    // Decodes Str into `mesh` when it is missing and, when `simetric`, builds `mesh_simetric`.
    // A failure, logged as an error, when the text has no MeshString, the Base64 or LZF is bad,
    // or the reader refuses the mesh; the record then stays as it was.
    platform::Result<bool> Deserializar_MESH_SUBFUNCTION_Str(bool simetric);

    // Computes and sets the tangents of `theMesh`; false with a log error when it lacks normals
    // or uv for its vertices.
    static bool Solve(platform::Mesh& theMesh, bool mirrored);

    // The record document for a mesh: MESH / Datos (Tipo "MESH", ID) / MESH / MeshString. Empty
    // text with a log error when the writer refuses the mesh.
    static std::string BuildRecordText(const std::string& id, const platform::Mesh& mesh, bool saveTangents);
};

} // namespace KES::MESHES_lib
