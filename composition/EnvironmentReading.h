#pragma once
// The reading rules of a composition document, one small function per value, for the loader.
// Sections of the older layout sit directly under the root: "SectionsOf" finds them, while the
// on-load message, the page and the puzzle alias are read only inside "ENVIRONMENT".
#include "composition/EnvironmentTypes.h"
#include "core/OnLoadMsg.h"
#include "platform/base/Result.h"
#include "render/HistologyNames.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KES::ENVIRONMENT_lib {

// "Datos" under the root; null when the document has none (it cannot be loaded).
pugi::xml_node HeaderOf(const pugi::xml_document& doc);
// "ENVIRONMENT" under the root; null for the older layout.
pugi::xml_node EnvironmentOf(const pugi::xml_document& doc);
// "ENVIRONMENT" when the document has one, else the root.
pugi::xml_node SectionsOf(const pugi::xml_document& doc);

// Why a document is refused before a load changes anything.
enum class DocumentFault { None, NoHeader, UnknownKind, BadOnLoadMsg, BadHtmlInformation };

struct DocumentCheck {
    DocumentFault fault = DocumentFault::None;
    std::string reason;
    ATLAS_StageTypes kind = ATLAS_StageTypes::undefined;
    bool ok() const { return fault == DocumentFault::None; }
};

// The header exists, the kind is known, and the Base64 sections decode.
DocumentCheck CheckDocument(const pugi::xml_document& doc);

// The scene kind: none (with the text) when "StageType" names no kind. Member name or number;
// "Basic3DVIewer" and "Basic3DTest" are older names of Basic3DViewer, as is an absent element.
struct StageKind {
    std::optional<ATLAS_StageTypes> kind;
    std::string text;
};
StageKind ReadStageType(pugi::xml_node datos);
// "ID", else "Nombre_De_La_Composicion".
std::string ReadCompositionId(pugi::xml_node datos);
// The copy restriction. "true" in any case restricts, except for the user's own composition
// (its id holds "Comp#" + user + "#"); "false" lifts it; anything else, or no element,
// restricts with an error log.
bool ReadAnticopy(pugi::xml_node datos, std::string_view compositionId, std::string_view userName);
// Whether the header holds the empty flag `name` ("IsTest", ...).
bool HasFlag(pugi::xml_node datos, const char* name);
// "datasize" as a float; 0 when absent or unreadable.
float ReadDatasize(pugi::xml_node datos);

// The on-load message inside "ENVIRONMENT": a new empty one without the element; time 0 when
// "time" does not parse. Fails for "msg" that is not Base64.
platform::Result<OnLoadMsg> ReadOnLoadMsg(const pugi::xml_document& doc);
// The page document text inside "ENVIRONMENT"; none without the element. Fails for bad Base64.
platform::Result<std::optional<std::string>> ReadHtmlInformation(const pugi::xml_document& doc);
// "resw" and "resh" inside "ENVIRONMENT", each 960 and 720 when absent or unreadable.
glm::vec2 ReadResolution(const pugi::xml_document& doc);
// "CamaraTarget"/"Posicion"; none when absent or a coordinate is unreadable.
std::optional<glm::vec3> ReadCameraTarget(const pugi::xml_document& doc);

struct CameraOrbit {
    std::optional<float> x, y, distance, OrtographicSize;
};
// "Camara"/"MouseOrbit"; each value none when absent or unreadable.
CameraOrbit ReadCameraOrbit(const pugi::xml_document& doc);
// "ShortCuts_SCHEME_FOLDER" (ENVIRONMENT, else root) wins, else "puzzle_alias" inside
// "ENVIRONMENT", else empty with the log line "PuzzleAliasNode not found    ".
std::string ReadPuzzleAlias(const pugi::xml_document& doc);

struct HistologyEntry {
    HISTOLOGYS_lib::HISTOLOGY tissue = HISTOLOGYS_lib::HISTOLOGY::UNDEFINED;
    std::string presetId;
};
// Every child of "HISTOLOGYS": the tissue from "histology"; the preset id from "ID", else
// "ATLAS_Histology_ID", else "PRESET_FILE"; an id not beginning with "HIST#" becomes the
// tissue's default preset "HIST#" + tissue + "#0" (an empty one is also logged).
std::vector<HistologyEntry> ReadHistologyEntries(const pugi::xml_document& doc);

} // namespace KES::ENVIRONMENT_lib
