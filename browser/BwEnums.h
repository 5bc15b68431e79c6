#pragma once
// The browser's enumerations. Documents carry them by member name, spelled exactly as here.
#include <optional>
#include <string>
#include <string_view>

namespace KES::BROWSER_lib {

enum class bw_edicion { NO = 0, FULL = 1, COPY = 2, OFFLINE = 3 };
enum class bw_additemto { undefined = 0, online = 1, online_community = 2, offline = 3 };
enum class bw_framework_interfaz {
    loading = 0,
    browser = 1,
    createitem = 2,
    offline_creations = 3,
    puzzle = 4
};
enum class bw_framework_view { M = 0, C = 1 };
enum class bw_div_style { undefined = 0, grid = 1, tabtree = 2 };
enum class bw_item_style { undefined = 0, rectangle = 1 };
enum class bw_item_tipo { G = 0, F = 1, A = 2 };
enum class bw_item_disponibilidad { PU = 0, PR = 1 };
enum class bw_item_view { M = 0, C = 1 };

// Member name of a value.
std::string_view Name(bw_edicion v);
std::string_view Name(bw_additemto v);
std::string_view Name(bw_framework_interfaz v);
std::string_view Name(bw_framework_view v);
std::string_view Name(bw_div_style v);
std::string_view Name(bw_item_style v);
std::string_view Name(bw_item_tipo v);
std::string_view Name(bw_item_disponibilidad v);
std::string_view Name(bw_item_view v);

// The member whose name is exactly `name`, or nullopt.
template <class E> std::optional<E> FromName(std::string_view name);

} // namespace KES::BROWSER_lib
