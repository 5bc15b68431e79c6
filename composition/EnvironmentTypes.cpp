/*
 * Converts the enumerations to and from the names that documents store. Each name table is indexed
 * by the member's numeric value, so its order must follow the enumeration in the header.
 * StageTypeFromText searches the same table backwards, so a name from StageTypeName reads back as
 * the same kind, while parseAfterLoad accepts its own, shorter list of words.
 */
#include "composition/EnvironmentTypes.h"

#include "core/NumberText.h"

#include <array>

namespace KES::ENVIRONMENT_lib {
namespace {
constexpr std::array<std::string_view, 3> kStageTypeNames = {"undefined", "Basic3DViewer", "HtmlLayout"};
constexpr std::array<std::string_view, 6> kLoadModeNames = {"undefined", "ACTUALIZAR", "ANADIR",
                                                            "RESTAR",    "STATER",     "DOWNLOADRESOURCES"};
constexpr std::array<std::string_view, 8> kAfterLoadNames = {"undefined", "nothing", "timeline", "table",
                                                             "hotcomp",   "slider",  "browser",  "html"};

template <std::size_t N, class E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
    // A negative value turns into a huge unsigned one, so the single comparison with N covers both
    // ends.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view();
}
} // namespace

std::string_view StageTypeName(ATLAS_StageTypes kind) {
    return NameIn(kStageTypeNames, kind);
}
std::string_view LoadModeName(LoadMode mode) {
    return NameIn(kLoadModeNames, mode);
}
std::string_view AfterLoadName(AfterLoad action) {
    return NameIn(kAfterLoadNames, action);
}

std::optional<ATLAS_StageTypes> StageTypeFromText(std::string_view text) {
    for (std::size_t i = 0; i < kStageTypeNames.size(); ++i)
        if (kStageTypeNames[i] == text) return static_cast<ATLAS_StageTypes>(i);
    auto number = NumberText::ParseInt(text);
    // "2" gives HtmlLayout and "3" gives none; the limit grows with the name table.
    if (number.ok() && number.value >= 0 && number.value < static_cast<int32_t>(kStageTypeNames.size()))
        return static_cast<ATLAS_StageTypes>(number.value);
    return std::nullopt;
}

AfterLoad parseAfterLoad(std::string_view text) {
    if (text == "undefined") return AfterLoad::undefined;
    if (text == "timeline") return AfterLoad::timeline;
    if (text == "hotcomp") return AfterLoad::hotcomp;
    if (text == "slider") return AfterLoad::slider;
    if (text == "browser") return AfterLoad::browser;
    // "nothing" itself arrives here too, whereas "undefined" needs its own test above to stay
    // distinct.
    return AfterLoad::nothing;
}

} // namespace KES::ENVIRONMENT_lib
