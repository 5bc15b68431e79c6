/*
 * Converts parsed XML replies into translation, composition and mesh records, and writes a mesh
 * back out as an encrypted file. The readers check the elements they require before they create a
 * record, so the caller receives either a record or a failure text. Translation and composition
 * records share ownership of the document, while the mesh reader keeps only the decoded mesh. The
 * export runs the other way: record text, encryption, then Guardar_SECURE, which builds the path
 * and writes the bytes.
 */
#include "net/ContentRecordReaders.h"

#include "composition/AtlasEnvironment.h"
#include "composition/AtlasMesh.h"
#include "composition/AtlasTexture.h"
#include "composition/EnvironmentReading.h"
#include "composition/MeshString.h"
#include "core/AtlasTranslation.h"
#include "core/EncAes.h"
#include "core/EncDigest.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"
#include "platform/gfx/Texture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace KES::DESERIALIZER_lib {
namespace {

using ENVIRONMENT_lib::ATLAS_Environment;

// A missing child is a null node in pugixml, and its text reads as an empty string, so callers
// need no presence check.
std::string TextOf(const pugi::xml_node& parent, const char* name) {
    return parent.child(name).text().get();
}

// The search resumes at the place of the cut, so repeats that follow each other are all found:
// "Assets/Assets/x" becomes "Assets/x" and then "x". `what` must not be empty, because an empty
// match erases nothing and the loop would not end.
void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// An absent kind is `undefined` here; the loader reads an absent one as a 3D scene.
platform::Result<ENVIRONMENT_lib::ATLAS_StageTypes> HeaderKind(pugi::xml_node datos) {
    if (!datos.child("StageType")) return platform::Result<ENVIRONMENT_lib::ATLAS_StageTypes>::success({});
    const auto kind = ENVIRONMENT_lib::ReadStageType(datos);
    // An unrecognised kind stops the whole read, and the failure quotes the text found so that the
    // bad header can be traced.
    if (!kind.kind)
        return platform::Result<ENVIRONMENT_lib::ATLAS_StageTypes>::failure("unknown StageType '" +
                                                                            kind.text + "'");
    return platform::Result<ENVIRONMENT_lib::ATLAS_StageTypes>::success(*kind.kind);
}

// The header's own rule: both names directly under the root, the older one first; the
// loader reads them elsewhere.
std::string HeaderPuzzleAlias(const pugi::xml_document& doc) {
    const auto root = doc.document_element();
    // Presence decides, not content: an empty ShortCuts_SCHEME_FOLDER still wins and gives an
    // empty alias, even when puzzle_alias holds text.
    if (const auto older = root.child("ShortCuts_SCHEME_FOLDER")) return older.text().get();
    return root.child("puzzle_alias").text().get();
}

void ReadFlags(pugi::xml_node datos, ATLAS_Environment& AE) {
    using ENVIRONMENT_lib::HasFlag;
    AE.TimeLined = HasFlag(datos, "IsTimelined");
    AE.IsMultilabel = HasFlag(datos, "IsMultilabel");
    AE.IsTable = HasFlag(datos, "IsTable");
    AE.TestActivo = HasFlag(datos, "IsTest");
    AE.IsCommented = HasFlag(datos, "IsCommented");
}

} // namespace

platform::Result<std::shared_ptr<TRANS_lib::ATLAS_Translation>>
Deserializar_TRANSLATION_SUBFUNCTION(const std::shared_ptr<pugi::xml_document>& doc,
                                     const std::string& itemId) {
    using Result = platform::Result<std::shared_ptr<TRANS_lib::ATLAS_Translation>>;
    // A null document becomes a null node, so it ends in the same failure as a document without
    // the element.
    const auto values = doc ? doc->document_element().child("COMPONENTES_PREDEFINIDOS") : pugi::xml_node();
    if (!values) return Result::failure("TRANSLATION without COMPONENTES_PREDEFINIDOS");
    auto record = std::make_shared<TRANS_lib::ATLAS_Translation>();
    record->SetID(itemId);
    record->trans_LA = TextOf(values, "trans_LA");
    record->trans_ES = TextOf(values, "trans_ES");
    record->trans_EN = TextOf(values, "trans_EN");
    record->trans_PR = TextOf(values, "trans_PR");
    record->trans_FR = TextOf(values, "trans_FR");
    record->trans_IT = TextOf(values, "trans_IT");
    record->trans_GR = TextOf(values, "trans_GR");
    record->doc = doc;
    return Result::success(record);
}

platform::Result<std::shared_ptr<ATLAS_Environment>>
Deserializar_COMP(const std::shared_ptr<pugi::xml_document>& doc2) {
    using Result = platform::Result<std::shared_ptr<ATLAS_Environment>>;
    const auto datos = doc2 ? ENVIRONMENT_lib::HeaderOf(*doc2) : pugi::xml_node();
    if (!datos) return Result::failure("the composition has no Datos header");
    const auto kind = HeaderKind(datos);
    if (!kind) return Result::failure(kind.error);
    const auto preview = datos.child("preview_IMG");
    if (!preview) return Result::failure("the composition has no preview_IMG");
    auto picture = TEXTURES_lib::Deserializar_Textura(preview.text().get());
    // The second test covers a success that holds no picture, since the pointer is dereferenced
    // below to set the wrap mode.
    if (!picture || !picture.value) return Result::failure("the composition's preview_IMG: " + picture.error);

    auto AE = std::make_shared<ATLAS_Environment>();
    AE->NULL_ = false;
    AE->doc = doc2;
    picture.value->wrapMode = platform::WrapMode::Clamp;
    AE->preview_IMG = picture.value;
    AE->preview_IMG_b64data = preview.text().get();
    // An empty id becomes a generated one.
    AE->SetID(ENVIRONMENT_lib::ReadCompositionId(datos));
    ReadFlags(datos, *AE);
    AE->puzzle_alias = HeaderPuzzleAlias(*doc2);
    // This takes no arguments, so whatever it reads from the record has to be set by now. The
    // document and puzzle_alias are; StageType follows only afterwards.
    AE->Extract_PuzzleProperties();
    AE->StageType = kind.value;
    return Result::success(AE);
}

platform::Result<std::shared_ptr<MESHES_lib::ATLAS_Mesh>>
Deserializar_MESH_SUBFUNCTION(const pugi::xml_document& doc, const std::string& itemId) {
    using Result = platform::Result<std::shared_ptr<MESHES_lib::ATLAS_Mesh>>;
    // Looking up a child of a null node gives another null node, so the one check below covers a
    // missing root, MESH or MeshString.
    const auto payload = doc.document_element().child("MESH").child("MeshString");
    if (!payload) return Result::failure("the mesh record has no MESH/MeshString");
    auto mesh = MESHES_lib::DecodeMeshString(payload.text().get());
    if (!mesh) return Result::failure("the mesh record's MeshString: " + mesh.error);
    auto record = std::make_shared<MESHES_lib::ATLAS_Mesh>(itemId);
    // Both counts are taken before the mesh is moved into the record, because mesh.value must not
    // be read after that move.
    record->vertCount = mesh.value->vertexCount();
    record->triCount = static_cast<int32_t>(mesh.value->indices.size());
    record->mesh = std::move(mesh.value);
    record->mesh_deserialized = true;
    return Result::success(record);
}

platform::Result<std::string> ExportMESH_to_3RB(const std::string& mesh_ID, const platform::Mesh* mesh) {
    if (mesh_ID.empty() || !mesh)
        return platform::Result<std::string>::failure("no mesh id or no mesh to export");
    // The writer logs why it refuses a mesh the binary format cannot hold.
    const std::string text = MESHES_lib::ATLAS_Mesh::BuildRecordText(mesh_ID, *mesh, true);
    // An empty text is how the writer reports a refusal. Stopping here keeps an empty record from
    // being encrypted and stored.
    if (text.empty()) {
        platform::Log::error("Mesh export refused: " + mesh_ID + " does not fit the binary mesh format");
        return platform::Result<std::string>::failure("the mesh does not fit the binary mesh format");
    }
    const auto bytes = ENC_lib::encriptar(text);
    // Empty output means that encryption did not take place. Without this test an empty file could
    // replace a good earlier export of the same mesh.
    if (bytes.empty()) {
        platform::Log::error("Mesh export refused: " + mesh_ID + " cannot be encrypted (no reply key)");
        return platform::Result<std::string>::failure("the mesh record cannot be encrypted");
    }
    return Guardar_SECURE("/s/secureM/", mesh_ID, ".txt", bytes);
}

platform::Result<std::string> Guardar_SECURE(std::string_view carpeta, std::string_view Nombre_del_archivo,
                                             std::string_view extension,
                                             std::span<const uint8_t> FILE_BYTES) {
    // The parts are joined as given, so `carpeta` must bring its own slashes and `extension` its
    // own dot. The digest depends on the name alone, so saving the same name again with the same
    // folder and extension replaces the earlier file.
    std::string path = platform::DataFolder::path() + std::string(carpeta) +
                       ENC_lib::Md5Sum(Nombre_del_archivo) + std::string(extension);
    // The cut applies to the whole path, data folder included: a data folder "/proj/Assets" with
    // `carpeta` "/s/secureM/" gives "/proj/s/secureM/" before the digest. The shortened path is
    // the one written, logged and returned.
    RemoveAll(path, "Assets/");
    if (!platform::Files::writeWhole(path, FILE_BYTES))
        return platform::Result<std::string>::failure("the secure file " + path + " cannot be written");
    // The plain name is logged beside the path because the path shows only its digest, from which
    // the name cannot be read back.
    platform::Log::message("Guardar_SECURE: " + path + "     " + std::string(Nombre_del_archivo));
    return platform::Result<std::string>::success(path);
}

} // namespace KES::DESERIALIZER_lib
