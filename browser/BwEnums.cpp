/*
 * Turns the browser's enumerators into their document names and back. Each enumeration has one
 * array in which the position of a name is the numeric value of its member, and both directions
 * reach it through the same selector. A new member therefore needs its name at the matching
 * position, and reordering either side alone would change what stored documents mean.
 */
#include "browser/BwEnums.h"

#include <array>
#include <type_traits>

namespace KES::BROWSER_lib {
namespace {

// E is not used by the type and only labels the array. N is not checked against the enumeration:
// too many names fail to compile, too few leave empty entries at the end.
template <class E, std::size_t N> using Names = std::array<std::string_view, N>;

constexpr Names<bw_edicion, 4> kEdicion{"NO", "FULL", "COPY", "OFFLINE"};
constexpr Names<bw_additemto, 4> kAddItemTo{"undefined", "online", "online_community", "offline"};
constexpr Names<bw_framework_interfaz, 5> kInterfaz{"loading", "browser", "createitem", "offline_creations",
                                                    "puzzle"};
constexpr Names<bw_framework_view, 2> kFwView{"M", "C"};
constexpr Names<bw_div_style, 3> kDivStyle{"undefined", "grid", "tabtree"};
constexpr Names<bw_item_style, 2> kItemStyle{"undefined", "rectangle"};
constexpr Names<bw_item_tipo, 3> kTipo{"G", "F", "A"};
constexpr Names<bw_item_disponibilidad, 2> kDisponibilidad{"PU", "PR"};
constexpr Names<bw_item_view, 2> kItemView{"M", "C"};

// The last branch has no test of its own, so an enumeration added without a branch would silently
// get the names of bw_item_view.
template <class E> constexpr const auto& table() {
    if constexpr (std::is_same_v<E, bw_edicion>)
        return kEdicion;
    else if constexpr (std::is_same_v<E, bw_additemto>)
        return kAddItemTo;
    else if constexpr (std::is_same_v<E, bw_framework_interfaz>)
        return kInterfaz;
    else if constexpr (std::is_same_v<E, bw_framework_view>)
        return kFwView;
    else if constexpr (std::is_same_v<E, bw_div_style>)
        return kDivStyle;
    else if constexpr (std::is_same_v<E, bw_item_style>)
        return kItemStyle;
    else if constexpr (std::is_same_v<E, bw_item_tipo>)
        return kTipo;
    else if constexpr (std::is_same_v<E, bw_item_disponibilidad>)
        return kDisponibilidad;
    else
        return kItemView;
}

// A value outside the array gives an empty name. A negative one becomes a huge unsigned index, so
// the single upper check covers both ends.
template <class E> std::string_view nameOf(E v) {
    const auto& names = table<E>();
    const auto i = static_cast<std::size_t>(v);
    return i < names.size() ? names[i] : std::string_view{};
}

} // namespace

std::string_view Name(bw_edicion v) {
    return nameOf(v);
}
std::string_view Name(bw_additemto v) {
    return nameOf(v);
}
std::string_view Name(bw_framework_interfaz v) {
    return nameOf(v);
}
std::string_view Name(bw_framework_view v) {
    return nameOf(v);
}
std::string_view Name(bw_div_style v) {
    return nameOf(v);
}
std::string_view Name(bw_item_style v) {
    return nameOf(v);
}
std::string_view Name(bw_item_tipo v) {
    return nameOf(v);
}
std::string_view Name(bw_item_disponibilidad v) {
    return nameOf(v);
}
std::string_view Name(bw_item_view v) {
    return nameOf(v);
}

// Exact and case-sensitive: "grid" is found at position 1 and gives bw_div_style::grid, while
// "Grid" gives nullopt.
template <class E> std::optional<E> FromName(std::string_view name) {
    const auto& names = table<E>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The header only declares the template, so each enumeration used elsewhere needs its
// instantiation here, or the program does not link.
template std::optional<bw_edicion> FromName(std::string_view);
template std::optional<bw_additemto> FromName(std::string_view);
template std::optional<bw_framework_interfaz> FromName(std::string_view);
template std::optional<bw_framework_view> FromName(std::string_view);
template std::optional<bw_div_style> FromName(std::string_view);
template std::optional<bw_item_style> FromName(std::string_view);
template std::optional<bw_item_tipo> FromName(std::string_view);
template std::optional<bw_item_disponibilidad> FromName(std::string_view);
template std::optional<bw_item_view> FromName(std::string_view);

} // namespace KES::BROWSER_lib
