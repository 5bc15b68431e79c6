/*
 * Converts mesh records between their XML text and a usable mesh. Reading cuts the payload out of
 * Str, decodes it into `mesh` and, on request, derives the mirrored mesh from that. Writing goes
 * the other way: binary mesh, LZF block, Base64, XML. The two mesh pointers act as caches, so
 * repeated reads do no decoding again.
 */
#include "composition/AtlasMesh.h"

#include "composition/MeshSerializer.h"
#include "composition/MeshString.h"
#include "composition/MirroredMesh.h"
#include "composition/TangentBuilder.h"
#include "core/EncBase64.h"
#include "core/EncLzf.h"

#include "platform/base/Log.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

#include <sstream>

namespace KES::MESHES_lib {

namespace {
constexpr std::string_view kOpen = "<MeshString>";
constexpr std::string_view kClose = "</MeshString>";

platform::Result<bool> fail(const std::string& why) {
    platform::Log::error(why);
    return platform::Result<bool>::failure(why);
}
} // namespace

ATLAS_Mesh::ATLAS_Mesh(const std::string& id) {
    SetID(id);
    type = AtlasType::ATLAS_Mesh;
}

platform::Result<bool> ATLAS_Mesh::Deserializar_MESH_SUBFUNCTION_Str(bool simetric) {
    // With a mesh already present Str is not looked at, so a later call with `simetric` set only
    // has to build the mirror.
    if (!mesh) {
        // Plain text search, no XML parse: the payload is the only large element.
        const std::size_t open = Str.find(kOpen);
        const std::size_t close = Str.find(kClose);
        // The last test guards the unsigned subtraction below. The opening tag has 12 characters,
        // so with `open` at 20 the payload starts at 32, and a closing tag found before that would
        // wrap the length.
        if (open == std::string::npos || close == std::string::npos || close < open + kOpen.size())
            return fail("Mesh record " + VisualID + " has no MeshString");
        const std::string_view payload =
            std::string_view(Str).substr(open + kOpen.size(), close - open - kOpen.size());
        auto decoded = DecodeMeshString(payload);
        if (!decoded) return fail("Mesh record " + VisualID + ": " + decoded.error);
        // Str is dropped only after decoding succeeds, so a failed record still has its text.
        mesh = std::move(decoded.value);
        vertCount = mesh->vertexCount();
        triCount = static_cast<int32_t>(mesh->indices.size());
        mesh_deserialized = true;
        // The text is spent: its memory goes back now, not when the registry drops the record.
        std::string().swap(Str);
    }
    if (!simetric) return platform::Result<bool>::success(true);
    if (!mesh_simetric_deserialized) {
        mesh_simetric = MirroredMesh::Build(*mesh);
        mesh_simetric_deserialized = true;
    }
    return platform::Result<bool>::success(true);
}

bool ATLAS_Mesh::Solve(platform::Mesh& theMesh, bool mirrored) {
    return TangentBuilder::Build(theMesh, mirrored);
}

std::string ATLAS_Mesh::BuildRecordText(const std::string& id, const platform::Mesh& mesh,
                                        bool saveTangents) {
    auto bytes = MeshSerializer::WriteMesh(&mesh, saveTangents);
    if (!bytes) return {};
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("MESH");
    pugi::xml_node datos = root.append_child("Datos");
    datos.append_child("Tipo").text().set("MESH");
    datos.append_child("ID").text().set(id.c_str());
    // Compression comes before Base64 because XML text cannot carry raw binary bytes; the reader
    // undoes the steps in reverse.
    const std::string base64 = ENC_lib::Base64Encode(ENC_lib::LzfBlock::Compress(*bytes));
    // The reader searches for the exact tag, so an attribute added to this element would hide the
    // payload from it.
    root.append_child("MESH").append_child("MeshString").text().set(base64.c_str());
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

} // namespace KES::MESHES_lib
