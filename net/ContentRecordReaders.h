#pragma once
// Readers that turn reply documents into content records, and the authoring export of a mesh
// record into the data folder's secure files.
#include "platform/base/Result.h"

#include <pugixml.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Mesh;
}
namespace KES::TRANS_lib {
class ATLAS_Translation;
}
namespace KES::ENVIRONMENT_lib {
class ATLAS_Environment;
}
namespace KES::MESHES_lib {
class ATLAS_Mesh;
}

namespace KES::DESERIALIZER_lib {

// The language texts under the root's COMPONENTES_PREDEFINIDOS, each missing one empty; the
// record has `itemId` and keeps the document. Fails without that element.
platform::Result<std::shared_ptr<TRANS_lib::ATLAS_Translation>>
Deserializar_TRANSLATION_SUBFUNCTION(const std::shared_ptr<pugi::xml_document>& doc,
                                     const std::string& itemId);

// The composition header: preview picture (clamped), id, kind, the five presence flags, puzzle
// alias and bound points; the record keeps the document. Fails without a header, without a
// readable preview picture, or for a kind that names no member. A LIMITS of fewer than six
// numbers leaves the box empty with a log line.
platform::Result<std::shared_ptr<ENVIRONMENT_lib::ATLAS_Environment>>
Deserializar_COMP(const std::shared_ptr<pugi::xml_document>& doc2);

// The mesh of a mesh record document (MESH / MESH / MeshString: Base64 of an LZF block of the
// binary mesh) under `itemId`. Fails without MeshString or for bytes that do not decode.
platform::Result<std::shared_ptr<MESHES_lib::ATLAS_Mesh>>
Deserializar_MESH_SUBFUNCTION(const pugi::xml_document& doc, const std::string& itemId);

// Writes the mesh as an encrypted mesh record into "/s/secureM/" under the digest of its id and
// gives the path. Without id or mesh nothing is written or logged; a mesh the binary format
// cannot hold, or a missing reply key, is refused with a log line and writes nothing.
platform::Result<std::string> ExportMESH_to_3RB(const std::string& mesh_ID, const platform::Mesh* mesh);

// The data folder + `carpeta` + Md5Sum(name) + `extension`, every "Assets/" removed; the file is
// replaced whole. The path, or a failure when the file cannot be written.
platform::Result<std::string> Guardar_SECURE(std::string_view carpeta, std::string_view Nombre_del_archivo,
                                             std::string_view extension, std::span<const uint8_t> FILE_BYTES);

} // namespace KES::DESERIALIZER_lib
