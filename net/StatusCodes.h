#pragma once
// The status codes of server status replies: whether each marks its task item as failed, and
// what else it does.
#include <cstddef>
#include <span>
#include <string_view>

namespace KES::ENLACER_lib {

enum class StatusEffect {
    none,
    logResourceIdError, // the resource id as an error line
    fileUnfound,        // a warning line, then a not-found marker for the item id
    notFoundMarker,     // a not-found marker for the item id
    logCode,            // the code itself as a message line
};

struct StatusCode {
    std::string_view code;
    bool error;
    StatusEffect effect;
};

// The 48 codes, in the order they are compared. Never fails.
std::span<const StatusCode> StatusCodes();
// The entry of `code` (exact, case-sensitive); nullptr for a code outside the table, which
// counts as success. Never fails.
const StatusCode* FindStatusCode(std::string_view code);

} // namespace KES::ENLACER_lib
