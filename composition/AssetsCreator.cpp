/*
 * Turns authored translations, structures, meshes and textures into encrypted records and posts
 * them to the server; it also fetches packs into the data folder. The developer form sets fields
 * and flags, and update acts on the flags: the exporters add their records to three parallel
 * lists, StartUpload passes those to PutDataOnDataStorage, and Reset empties them for the next
 * job. Entry n of each list belongs to the same record, so records must go in through Append.
 * RetrievePACK does not use the lists: it posts fnd_listado and writes the answer to a file named
 * after pack_id.
 */
#include "composition/AssetsCreator.h"

#include "composition/AtlasMesh.h"
#include "composition/AuthoringDocuments.h"
#include "composition/MeshSerializer.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/EncLzf.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/PackAccess.h"
#include "core/TextFields.h"
#include "net/ContentRecordReaders.h"
#include "net/WwwForm.h"
#include "net/XmlText.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Texture.h"
#include "platform/http/Http.h"
#include "platform/scene/DeveloperForm.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "render/HistologyNames.h"
#include "render/IMG_lib.h"

#include <cmath>

namespace TX = KES::TEXTURES_lib;
using platform::DeveloperForm;
using platform::Result;

namespace {

// Pieces up to this length are skipped in silence, such as the blank rest after the last
// separator.
constexpr std::size_t kShortPiece = 30;
// 64 * 1,048,576 = 67,108,864 bytes, the largest picture file that X_texture reads.
constexpr std::size_t kMaxPicture = 64u << 20;

// Length in 16-bit units of UTF-8 text.
std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Continuation bytes belong to a character that was counted at its first byte.
        if ((c & 0xC0) == 0x80) continue;
        // Four-byte characters lie outside the basic plane and take a surrogate pair. So "é", two
        // bytes, counts 1, and an emoji of four bytes counts 2.
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Keeps empty parts and always returns at least one: "a$$b" by "$" gives "a", "" and "b", and an
// empty text gives one empty part. The separator must not be empty, or the search would never
// advance.
std::vector<std::string> Split(const std::string& text, std::string_view by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + by.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Records are filed under the MD5 sum of their id, not under the id itself.
std::string Key(const std::string& id) {
    return KES::ENC_lib::Md5Sum(id);
}

// Base64 makes the encrypted bytes plain text that can stand in a "$"-separated list.
std::string EncryptedBase64(const std::string& text) {
    return KES::ENC_lib::Base64Encode(KES::ENC_lib::encriptar(text));
}

// A pack file name must stay a plain name in the data folder.
bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Why a finished transfer is no answer of the endpoint, or "" when it is.
std::string Failed(const platform::HttpRequest& r) {
    // A transfer error is reported first, since there may be no useful status then. Otherwise any
    // status outside 200 to 299 counts as a failure, so 404 gives "the server answered HTTP 404".
    if (!r.error().empty()) return r.error();
    if (r.status() < 200 || r.status() > 299) return "the server answered HTTP " + std::to_string(r.status());
    return {};
}

std::vector<std::string> Names(std::initializer_list<std::string_view> list) {
    return {list.begin(), list.end()};
}

} // namespace

std::string AssetsCreator::Endpoint() {
    return KES::Pack::ENLACER().Mainserver() + "/ss/special.php";
}

// Kind and size are both part of the id, so each variant of a picture becomes a record of its own:
// a MatCap of "arm" gives "x_arm_MC_" followed by the size's name.
std::string AssetsCreator::TextureId(const std::string& id, TextureTipe tipo, TextureSize size) {
    const char* suffix = "";
    switch (tipo) {
    case TextureTipe::Surface:
        suffix = "_DIFF";
        break;
    case TextureTipe::MatCap:
        suffix = "_MC";
        break;
    case TextureTipe::Bumpmap:
        suffix = "_BM";
        break;
    case TextureTipe::Alpha:
        suffix = "_AL";
        break;
    }
    return "x_" + id + suffix + "_" + std::string(TX::TextureSizeName(size));
}

// Ties the form's names to the fields. The form only stores values and raises flags; the work
// itself waits for update.
void AssetsCreator::onCreate() {
    DeveloperForm::declareBool(*this, "DISABLEUPLOADING", DISABLEUPLOADING);
    for (auto [name, flag] : {std::pair{"RESET", &RESET},
                              {"T_SEND", &T_SEND},
                              {"E_SEND", &E_SEND},
                              {"M_SEND", &M_SEND},
                              {"X_SEND_OneSize", &X_SEND_OneSize},
                              {"X_SEND_AllSize", &X_SEND_AllSize},
                              {"P_SEND", &P_SEND}})
        DeveloperForm::declareBool(*this, name, *flag);
    for (auto [name, text] : {std::pair{"T_parser", &T_parser},
                              {"E_parser", &E_parser},
                              {"M_id", &M_id},
                              {"X_id", &X_id},
                              {"pack_id", &pack_id},
                              {"fnd_listado", &fnd_listado}})
        DeveloperForm::declareText(*this, name, *text);
    DeveloperForm::declareTextFile(*this, "T_fileAsset", T_fileAsset);
    DeveloperForm::declareInt(*this, "X_quality", X_quality);
    // The position in the list is cast straight to the enum, so the names must stay in the order
    // of TextureTipe.
    DeveloperForm::declareMember(*this, "X_tipo", Names({"Surface", "MatCap", "Bumpmap", "Alpha"}),
                                 [this](int i) { X_tipo = static_cast<TextureTipe>(i); });
    // The same holds here, and the position is also the power of two that ExportTEXTURE_to_3RB
    // uses: "s1" is 0 and "s512" is 9.
    DeveloperForm::declareMember(
        *this, "X_size",
        Names({"s1", "s2", "s4", "s8", "s16", "s32", "s64", "s128", "s256", "s512", "s1024", "s2048"}),
        [this](int i) { X_size = static_cast<TextureSize>(i); });
    // X_texture is replaced only after the file has been read and decoded; a failure leaves the
    // earlier picture in place.
    DeveloperForm::declare(*this, "X_texture", [this](std::string_view path) {
        const auto bytes = platform::readRegularFile(std::string(path), kMaxPicture);
        if (!bytes) return Result<bool>::failure(bytes.error);
        auto picture = std::make_shared<platform::Texture>(1, 1);
        if (!picture->loadImage(bytes.value)) return Result<bool>::failure("not a PNG or JPEG picture");
        X_texture = picture;
        return Result<bool>::success(true);
    });
    // Finds only meshes that are already decoded in the resource registry; it does not start a
    // download.
    DeveloperForm::declare(*this, "M_mesh", [this](std::string_view id) {
        auto found = std::dynamic_pointer_cast<KES::MESHES_lib::ATLAS_Mesh>(
            KES::Pack::RESOURCES().Resources_ARRAY.Find(std::string(id)));
        if (!found || !found->mesh)
            return Result<bool>::failure("no decoded mesh " + std::string(id) + " in the registry");
        M_mesh = found->mesh;
        return Result<bool>::success(true);
    });
}

// Each flag is lowered before its work begins, so one press runs once. Every upload follows the
// same order: export into the lists, start the upload, then reset the lists.
void AssetsCreator::update() {
    if (RESET) {
        RESET = false;
        Reset();
    }
    if (T_SEND) {
        T_SEND = false;
        // The file's text is used only when the typed text is blank; typed text wins.
        if (KES::TextFields::Trimmed(T_parser).empty() && !T_fileAsset.empty()) {
            platform::Log::warning("USANDO T_fileAsset ");
            T_parser = T_fileAsset;
        }
        ParseSUPERTRANSLATION();
        StartUpload();
        T_parser.clear();
        Reset();
    }
    if (E_SEND) {
        E_SEND = false;
        ParseSUPERESTRUCTURE();
        StartUpload();
        Reset();
    }
    // The flag stays up until both the id and the mesh are there, so the form's fields may be
    // filled in any order. The texture flags below wait in the same way.
    if (M_SEND && !M_id.empty() && M_mesh) {
        M_SEND = false;
        ExportMESH_to_3RB(std::string(KES::TextFields::Trimmed(M_id)), *M_mesh);
        // The mesh job clears its inputs, whereas the texture jobs keep theirs, so the same
        // picture can be sent again with another kind or size.
        M_id.clear();
        M_mesh.reset();
        StartUpload();
        Reset();
    }
    if (X_SEND_OneSize && !X_id.empty() && X_texture) {
        X_SEND_OneSize = false;
        ExportTEXTURE_to_3RB(X_id, *X_texture, X_size, X_tipo, X_quality);
        StartUpload();
        Reset();
    }
    if (X_SEND_AllSize && !X_id.empty() && X_texture) {
        X_SEND_AllSize = false;
        // Seven records, from 32 to 2048 pixels a side, go out in one upload.
        for (TextureSize size : {TextureSize::s32, TextureSize::s64, TextureSize::s128, TextureSize::s256,
                                 TextureSize::s512, TextureSize::s1024, TextureSize::s2048})
            ExportTEXTURE_to_3RB(X_id, *X_texture, size, X_tipo, X_quality);
        StartUpload();
        Reset();
    }
    if (P_SEND) {
        P_SEND = false;
        // The list is sent with "$" between its entries: "a\nb" becomes "a$b". The field itself is
        // rewritten, so a second press finds nothing left to replace.
        for (auto at = fnd_listado.find('\n'); at != std::string::npos; at = fnd_listado.find('\n', at))
            fnd_listado.replace(at, 1, "$");
        platform::Log::message(fnd_listado);
        startRoutine(RetrievePACK());
        Reset();
    }
}

void AssetsCreator::Reset() {
    DataStorage_md5hash_listado.clear();
    DataStorage_b64data_listado.clear();
    DataStorage_tipo_listado.clear();
}

// The only place that adds to the lists, which keeps them in step. Each entry is followed by "$",
// so two translations leave "T$T$" in the kind list; Base64 text never contains that sign.
void AssetsCreator::Append(const std::string& md5hash, const std::string& b64data, const std::string& tipo) {
    DataStorage_md5hash_listado += md5hash + "$";
    DataStorage_b64data_listado += b64data + "$";
    DataStorage_tipo_listado += tipo + "$";
}

AssetsCreator::Lists AssetsCreator::Current() const {
    return {DataStorage_md5hash_listado, DataStorage_b64data_listado, DataStorage_tipo_listado};
}

// The routine takes the lists by value because the members are emptied right after this call,
// while the upload may still be running.
void AssetsCreator::StartUpload() {
    startRoutine(PutDataOnDataStorage(Current()));
}

// Pieces are separated by "%%%%" and their parts by "$$$$": id, Latin, Spanish and, if present,
// English. "femur$$$$Os femoris$$$$Fémur$$$$Femur" becomes record "t_femur"; the four other
// languages are left empty.
void AssetsCreator::ParseSUPERTRANSLATION() {
    for (const std::string& piece : Split(T_parser, "%%%%")) {
        if (Utf16Length(piece) <= kShortPiece) continue;
        const auto parts = Split(piece, "$$$$");
        // Without its parts the piece would upload an empty translation under "t_".
        if (parts.size() < 3) {
            platform::Log::error("AssetsCreator: a translation piece without id and texts is skipped: " +
                                 piece.substr(0, 40));
            continue;
        }
        ExportTRANSLATION_to_3RB("t_" + parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : "", "",
                                 "", "", "");
    }
}

void AssetsCreator::ExportTRANSLATION_to_3RB(const std::string& id, const std::string& LA,
                                             const std::string& ES, const std::string& EN,
                                             const std::string& PR, const std::string& FR,
                                             const std::string& IT, const std::string& GR) {
    // The texts carry no labels here, so their order in this list decides which language each
    // belongs to.
    const std::string text = KES::TRANS_lib::TranslationDocText(id, {LA, ES, EN, PR, FR, IT, GR});
    platform::Log::message(id + "  " + Key(id) + "   " + ES);
    platform::Log::message(text);
    Append(Key(id), EncryptedBase64(text), "T");
}

// Pieces are separated by "%" and fields by "$", so neither sign can appear inside a field. Fields
// after the twelfth are ignored.
void AssetsCreator::ParseSUPERESTRUCTURE() {
    for (const std::string& piece : Split(E_parser, "%")) {
        if (Utf16Length(piece) <= kShortPiece) continue;
        const auto fields = Split(piece, "$");
        if (fields.size() < 12) {
            platform::Log::error("AssetsCreator: a structure piece of " + std::to_string(fields.size()) +
                                 " fields (twelve needed) is skipped: " + piece.substr(0, 40));
            continue;
        }
        ExportEXTRUCTURE_to_3RB(fields);
    }
}

// Reads f[0] to f[11] without checking, so the caller must pass at least twelve fields.
void AssetsCreator::ExportEXTRUCTURE_to_3RB(const std::vector<std::string>& f) {
    KES::ESTRUCTURES_lib::EstructureFields e;
    e.id = f[0];
    e.histology = KES::HISTOLOGYS_lib::HistologyName2Number(f[1]);
    e.translationId = f[2];
    e.meshId = f[3];
    e.mainTxtId = f[4];
    e.bumpMapId = f[5];
    e.alphaTxtId = f[6];
    // Only the exact text "1" means yes; an empty field or "true" means no.
    e.mirrored = f[7] == "1";
    e.castShadows = f[8] == "1";
    e.focusLevel = f[9];
    e.relatedUrl = f[10];
    // Splitting an empty field would give one empty name, so replaceBy is left untouched then.
    // "a,b" gives two names.
    if (!f[11].empty()) e.replaceBy = Split(f[11], ",");
    const std::string text = KES::ESTRUCTURES_lib::EstructureDocText(e);
    platform::Log::message(e.id + "   " + f[1]);
    platform::Log::message(text);
    Append(Key(e.id), EncryptedBase64(text), "E");
}

// Adds the mesh's record to the lists and also puts a "Player" object in the scene. That object
// shows the mesh as read back from the written bytes, so it reveals what serializing did to it.
void AssetsCreator::ExportMESH_to_3RB(const std::string& id, const platform::Mesh& mesh) {
    const auto bytes = KES::MESHES_lib::MeshSerializer::WriteMesh(&mesh, true);
    // Nothing is added to the lists in this case.
    if (!bytes) return; // the writer logged why
    auto player = platform::Scene::current().createObject("Player");
    player->addComponent<platform::Renderer>();
    player->addComponent<platform::MeshFilter>()->mesh = KES::MESHES_lib::MeshSerializer::ReadMesh(*bytes);
    // Packed here only for the two log lines below; the record is built from the mesh itself. 600
    // bytes left of 1000 are logged as a rate of 0.6.
    const auto packed = KES::ENC_lib::LzfBlock::Compress(*bytes);
    platform::Log::message("Compression rate:  " + std::to_string(static_cast<float>(packed.size()) /
                                                                  static_cast<float>(bytes->size())));
    // Whole units, rounded down: 3000 packed bytes make 4000 Base64 characters, logged as 3Kb.
    platform::Log::message("MeshLength: " + std::to_string(KES::ENC_lib::Base64Encode(packed).size() / 1024) +
                           "Kb");
    const std::string text = KES::MESHES_lib::ATLAS_Mesh::BuildRecordText(id, mesh, true);
    platform::Log::message(id + "   ");
    const auto encrypted = KES::ENC_lib::encriptar(text);
    Append(Key(id), KES::ENC_lib::Base64Encode(encrypted), "M");
    // The file gets the encrypted bytes themselves, not their Base64 form. Its name is the same
    // for every mesh.
    Guardar_SECURE("/", "prueba", ".txt", encrypted);
}

// Makes one record for one size and kind; the all-sizes job calls it once per size.
void AssetsCreator::ExportTEXTURE_to_3RB(const std::string& baseId, const platform::Texture& texture,
                                         TextureSize size, TextureTipe tipo, int32_t quality) {
    const std::string id = TextureId(baseId, tipo, size);
    // The enum value is the exponent: s512 is 9, and 1 << 9 is 512. The result is square whatever
    // the picture's proportions.
    const int side = 1 << static_cast<int>(size);
    auto record = std::make_shared<TX::ATLAS_Texture>(id);
    record->texture = KES::IMG_lib::resizeTexture(texture, side, side, 1);
    // Keeps the latest resized picture; after the all-sizes job that is the 2048 one.
    X_Output = record->texture;
    record->textureTipe = tipo;
    record->SerializeQuality = quality;
    // Must come after the picture, kind and quality are set and before the document is turned into
    // text below.
    record->RefreshDoc();
    platform::Log::message(id + "     " + Key(id) + "           " + std::to_string(record->texture->width()));
    Append(Key(id), EncryptedBase64(KES::ENLACER_lib::DocToString(*record->doc)), "X");
}

// Posts the three lists as one form and waits frame by frame for the answer, so drawing goes on
// meanwhile.
platform::Routine AssetsCreator::PutDataOnDataStorage(Lists lists) {
    // Checked when the routine runs, so exports still log their records while uploading is
    // switched off.
    if (DISABLEUPLOADING) {
        platform::Log::error("DISABLEUPLOADING = true");
        co_return;
    }
    platform::Log::message("PutDataOnDataStorage");
    KES::ENLACER_lib::WWWForm form;
    form.AddField("fx", "PutOnDataStorage");
    form.AddField("md5hash_listado", lists.md5hash);
    form.AddField("b64data_listado", lists.b64data);
    form.AddField("tipo_listado", lists.tipo);
    platform::HttpRequestSpec outgoing{
        platform::HttpMethod::Post, Endpoint(), {}, form.Body(), KES::ENLACER_lib::WWWForm::kContentType};
    auto request = platform::Http::send(outgoing);
    while (!request->done()) {
        // Logs progress only on frames whose number divides by 100, not on every frame of the
        // wait.
        if (platform::FrameClock::frameCount() % 100 == 0) platform::Log::message("Subiendo");
        co_await platform::wait::NextFrame{};
    }
    if (const std::string why = Failed(*request); !why.empty())
        platform::Log::error(why);
    else
        platform::Log::message("Finished Uploading :  " +
                               std::string(request->body().begin(), request->body().end()));
}

// The name is checked before anything is sent, so a name that cannot be used costs no request.
platform::Routine AssetsCreator::RetrievePACK() {
    if (!PlainFileName(pack_id)) {
        platform::Log::error("AssetsCreator: pack_id \"" + pack_id +
                             "\" is not a plain file name; no pack requested");
        co_return;
    }
    // Copied because the form can change pack_id during the wait; the file must get the name that
    // was checked above.
    const std::string name = pack_id;
    KES::ENLACER_lib::WWWForm form;
    form.AddField("fx", "CreatePACK");
    form.AddField("fnd_listado", fnd_listado);
    platform::HttpRequestSpec outgoing{
        platform::HttpMethod::Post, Endpoint(), {}, form.Body(), KES::ENLACER_lib::WWWForm::kContentType};
    auto request = platform::Http::send(outgoing);
    while (!request->done())
        co_await platform::wait::NextFrame{};
    // Stops before the write, so an error page is not saved as a pack.
    if (const std::string why = Failed(*request); !why.empty()) {
        platform::Log::error(why);
        co_return;
    }
    const std::string path = platform::DataFolder::path() + "/" + name + ".txt";
    if (!platform::Files::writeWhole(path, request->body())) {
        platform::Log::error("AssetsCreator: the pack " + path + " cannot be written");
        co_return;
    }
    platform::Log::error(" PACK CREADO " + name);
}

void AssetsCreator::Guardar_SECURE(std::string_view carpeta, std::string_view Nombre_del_archivo,
                                   std::string_view extension, std::span<const uint8_t> FILE_BYTES) {
    // The result is only logged, so callers go on whether or not the file was written.
    const auto r = KES::DESERIALIZER_lib::Guardar_SECURE(carpeta, Nombre_del_archivo, extension, FILE_BYTES);
    if (!r) platform::Log::error("AssetsCreator: " + r.error);
}

// Returns the vertices in their present order: 4 vertices give 0, 1, 2, 3, and an empty mesh gives
// an empty list.
std::vector<int> AssetsCreator::OptimizarMaya(const platform::Mesh& mesh) {
    std::vector<int> order(static_cast<std::size_t>(mesh.vertexCount()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    return order;
}
