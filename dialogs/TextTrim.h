#pragma once
// Small text helpers of the dialogs' fields.
#include <string>
#include <string_view>

namespace KES::DIALOGS_lib {

// Without the blanks (spaces, tabs, line breaks) around it.
std::string Trim(std::string_view text);
// Characters as the user sees them (code points), not bytes.
std::size_t CharCount(std::string_view text);

} // namespace KES::DIALOGS_lib
