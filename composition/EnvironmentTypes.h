#pragma once
// Scene kinds, the ways a composition load treats the current scene, and the interface a load
// opens when it is done. Documents store them by member name.
#include <optional>
#include <string_view>

namespace KES::ENVIRONMENT_lib {

enum class ATLAS_StageTypes { undefined = 0, Basic3DViewer = 1, HtmlLayout = 2 };
enum class LoadMode {
    undefined = 0,
    ACTUALIZAR = 1,
    ANADIR = 2,
    RESTAR = 3,
    STATER = 4,
    DOWNLOADRESOURCES = 5
};
enum class AfterLoad { undefined, nothing, timeline, table, hotcomp, slider, browser, html };

// The member name; "" for a value outside the enumeration.
std::string_view StageTypeName(ATLAS_StageTypes kind);
std::string_view LoadModeName(LoadMode mode);
std::string_view AfterLoadName(AfterLoad action);
// The member of that exact name or number; none for any other text.
std::optional<ATLAS_StageTypes> StageTypeFromText(std::string_view text);
// "table", "html" and every unknown text give `nothing`: no caller may ask for those by name.
AfterLoad parseAfterLoad(std::string_view text);

} // namespace KES::ENVIRONMENT_lib
