#include "dialogs/TextTrim.h"

#include "platform/gui/Utf8.h"

namespace KES::DIALOGS_lib {

std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::size_t CharCount(std::string_view text) {
    return platform::utf8ToCodePoints(text).size();
}

} // namespace KES::DIALOGS_lib
