/*
 * Looks values up in a parsed composition tree and converts them, leaving the tree unchanged and
 * keeping no state between calls. HeaderOf, EnvironmentOf and SectionsOf pick the starting
 * element, and the readers descend from there without testing each step, because pugixml answers a
 * lookup on a null node with another null node and its text with "". Numbers that go through
 * floatOf are logged when bad and become none or a default, whereas undecodable Base64 comes back
 * as a failed Result, which CheckDocument turns into a refusal.
 */
#include "composition/EnvironmentReading.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"

#include <algorithm>

namespace KES::ENVIRONMENT_lib {
namespace {

// Only the ASCII letters A to Z change, so the result does not depend on the locale and the bytes
// of UTF-8 letters pass through intact.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::optional<float> floatOf(pugi::xml_node node) {
    // An absent element is normal and gives none silently; only an element that is there but does
    // not parse is logged.
    if (!node) return std::nullopt;
    auto value = NumberText::ParseFloat(node.text().get());
    if (!value) {
        platform::Log::error(std::string("Composition: ") + node.name() + " " + value.error);
        return std::nullopt;
    }
    return value.value;
}

std::optional<std::string> presetIdOf(pugi::xml_node entry) {
    // The first element present decides, even with empty text: an empty "ID" beside a filled
    // "PRESET_FILE" yields "", and ReadHistologyEntries then falls back to the default preset.
    for (const char* name : {"ID", "ATLAS_Histology_ID", "PRESET_FILE"})
        if (pugi::xml_node id = entry.child(name)) return std::string(id.text().get());
    return std::nullopt;
}

} // namespace

pugi::xml_node HeaderOf(const pugi::xml_document& doc) {
    return doc.document_element().child("Datos");
}
pugi::xml_node EnvironmentOf(const pugi::xml_document& doc) {
    return doc.document_element().child("ENVIRONMENT");
}
pugi::xml_node SectionsOf(const pugi::xml_document& doc) {
    // The choice is made once for the whole document: when "ENVIRONMENT" exists, a section missing
    // from it is not looked for under the root.
    pugi::xml_node env = EnvironmentOf(doc);
    return env ? env : doc.document_element();
}

// The checks stop at the first fault. Once the kind is known it is returned with the later faults
// too, so a caller can still tell what sort of scene was refused.
DocumentCheck CheckDocument(const pugi::xml_document& doc) {
    pugi::xml_node datos = HeaderOf(doc);
    if (!datos) return {DocumentFault::NoHeader, "the composition has no Datos", ATLAS_StageTypes::undefined};
    StageKind kind = ReadStageType(datos);
    if (!kind.kind)
        return {DocumentFault::UnknownKind, "unknown StageType '" + kind.text + "'",
                ATLAS_StageTypes::undefined};
    // Only success matters here; the decoded message and page are dropped, and a caller that wants
    // them decodes them again.
    if (auto msg = ReadOnLoadMsg(doc); !msg)
        return {DocumentFault::BadOnLoadMsg, "OnLoadMsg: " + msg.error, *kind.kind};
    if (auto page = ReadHtmlInformation(doc); !page)
        return {DocumentFault::BadHtmlInformation, "HtmlInformation: " + page.error, *kind.kind};
    return {DocumentFault::None, {}, *kind.kind};
}

StageKind ReadStageType(pugi::xml_node datos) {
    pugi::xml_node node = datos.child("StageType");
    if (!node) return {ATLAS_StageTypes::Basic3DViewer, {}};
    std::string text = node.text().get();
    // The older names are matched exactly and before the name table, which does not hold them;
    // "Basic3DVIewer" differs from the current name by its capital I.
    if (text == "Basic3DVIewer" || text == "Basic3DTest") return {ATLAS_StageTypes::Basic3DViewer, text};
    return {StageTypeFromText(text), text};
}

std::string ReadCompositionId(pugi::xml_node datos) {
    // Presence decides, not content: an empty "ID" gives an empty id and the name is not
    // consulted.
    if (pugi::xml_node id = datos.child("ID")) return id.text().get();
    return datos.child("Nombre_De_La_Composicion").text().get();
}

bool ReadAnticopy(pugi::xml_node datos, std::string_view compositionId, std::string_view userName) {
    pugi::xml_node node = datos.child("anticopy");
    if (!node) {
        platform::Log::error("ANTICOPY [NOT FOUND] ---  setting on TRUE");
        return true;
    }
    const std::string text = node.text().get();
    const std::string value = lower(text);
    if (value == "false") return false;
    // For user "ana", the id "Comp#ana#12" contains "Comp#ana#" and gives false, while
    // "Comp#anabel#3" gives true: the closing "#" keeps a longer name with the same beginning from
    // matching.
    if (value == "true")
        return compositionId.find("Comp#" + std::string(userName) + "#") == std::string_view::npos;
    platform::Log::error("ANTICOPY [INCOHERENTE] ---  " + text);
    return true;
}

bool HasFlag(pugi::xml_node datos, const char* name) {
    return static_cast<bool>(datos.child(name));
}

float ReadDatasize(pugi::xml_node datos) {
    return floatOf(datos.child("datasize")).value_or(0.0f);
}

platform::Result<OnLoadMsg> ReadOnLoadMsg(const pugi::xml_document& doc) {
    using Result = platform::Result<OnLoadMsg>;
    pugi::xml_node node = EnvironmentOf(doc).child("OnLoadMsg");
    // Also taken in the older layout, where "ENVIRONMENT" itself is null. Being a success, it lets
    // CheckDocument accept documents that have no message.
    if (!node) return Result::success(OnLoadMsg{});
    auto text = ENC_lib::Base64ToUTF8(node.child("msg").text().get());
    if (!text) return Result::failure("msg is not Base64: " + text.error);
    OnLoadMsg msg;
    msg.msg.FullMsg(text.value);
    auto time = NumberText::ParseFloat(node.child("time").text().get());
    // A bad time is replaced without a log and does not fail the read; only "msg" can do that.
    msg.time = time.ok() ? time.value : 0.0f;
    return Result::success(std::move(msg));
}

platform::Result<std::optional<std::string>> ReadHtmlInformation(const pugi::xml_document& doc) {
    using Result = platform::Result<std::optional<std::string>>;
    pugi::xml_node node = EnvironmentOf(doc).child("HtmlInformation");
    // An absent page is a success holding none, which is distinct from a failure, so a caller must
    // test the Result first and the optional after it.
    if (!node) return Result::success(std::nullopt);
    auto text = ENC_lib::Base64ToUTF8(node.text().get());
    if (!text) return Result::failure("not Base64: " + text.error);
    return Result::success(std::move(text.value));
}

glm::vec2 ReadResolution(const pugi::xml_document& doc) {
    pugi::xml_node node = EnvironmentOf(doc).child("Resolution");
    // The two defaults apply separately: a "resw" of 1280 without "resh" gives 1280 by 720.
    return {floatOf(node.child("resw")).value_or(960.0f), floatOf(node.child("resh")).value_or(720.0f)};
}

std::optional<glm::vec3> ReadCameraTarget(const pugi::xml_document& doc) {
    pugi::xml_node pos = SectionsOf(doc).child("CamaraTarget").child("Posicion");
    // All three are read before the test, so each unreadable coordinate gets its own log line. A
    // partial position is dropped as a whole instead of being filled up with zeros.
    auto x = floatOf(pos.child("x")), y = floatOf(pos.child("y")), z = floatOf(pos.child("z"));
    if (!x || !y || !z) return std::nullopt;
    return glm::vec3(*x, *y, *z);
}

CameraOrbit ReadCameraOrbit(const pugi::xml_document& doc) {
    pugi::xml_node orbit = SectionsOf(doc).child("Camara").child("MouseOrbit");
    // The values fill CameraOrbit by position. All four have the same type, so a changed order of
    // its fields would still compile and mix them up.
    return {floatOf(orbit.child("x")), floatOf(orbit.child("y")), floatOf(orbit.child("distance")),
            floatOf(orbit.child("OrtographicSize"))};
}

std::string ReadPuzzleAlias(const pugi::xml_document& doc) {
    // An older element that is present but empty still wins and returns "" without the log line.
    if (pugi::xml_node older = SectionsOf(doc).child("ShortCuts_SCHEME_FOLDER")) return older.text().get();
    if (pugi::xml_node alias = EnvironmentOf(doc).child("puzzle_alias")) return alias.text().get();
    platform::Log::message("PuzzleAliasNode not found    ");
    return {};
}

std::vector<HistologyEntry> ReadHistologyEntries(const pugi::xml_document& doc) {
    std::vector<HistologyEntry> entries;
    for (pugi::xml_node entry : SectionsOf(doc).child("HISTOLOGYS").children()) {
        // children() also yields comments and text nodes; without this test each would become an
        // entry with a default preset.
        if (entry.type() != pugi::node_element) continue;
        HistologyEntry e;
        e.tissue = HISTOLOGYS_lib::HistologyName2Number(entry.child("histology").text().get());
        // The name is rebuilt from the tissue value, so the default id carries the spelling of the
        // name table and not that of the document.
        const std::string tissueName(HISTOLOGYS_lib::HistologyName(e.tissue));
        const std::string defaultId = "HIST#" + tissueName + "#0";
        // Folding none into "" lets an entry without any id element and one with an empty id take
        // the same logged path.
        std::string id = presetIdOf(entry).value_or(std::string());
        if (id.empty()) {
            platform::Log::error("EXISTEN HISTOLOGIAS SIN PRESETFILE!!!!!!    " + tissueName + "    " +
                                 NumberText::Integer(static_cast<int>(e.tissue)));
            id = defaultId;
        } else if (id.rfind("HIST#", 0) != 0) {
            // The prefix must stand at position 0, so an id such as "old.xml" or "my HIST#" is
            // replaced, here without a log.
            id = defaultId;
        }
        e.presetId = std::move(id);
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace KES::ENVIRONMENT_lib
