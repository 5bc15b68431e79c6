/*
 * Cuts, replaces and trims text by plain character search, returning new strings except for
 * Trimmed, whose view is valid only as long as the caller's text.
 */
#include "core/TextFields.h"

namespace KES::TextFields {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        // A closing separator leaves an empty rest, which the next turn adds as a part: "a," gives
        // "a" and "".
        text.remove_prefix(at + 1);
    }
}

std::string ReplaceAll(std::string text, std::string_view part, std::string_view by) {
    if (part.empty()) return text;
    // The search resumes behind the inserted text, so replacing "a" by "aa" ends: "aba" becomes
    // "aabaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace KES::TextFields
