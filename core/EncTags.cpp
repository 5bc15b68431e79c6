/*
 * Cleans a tag text in two stages: an ordered table of replacements over the whole text, then a
 * pass over its bytes that lowers ASCII letters and drops what kept() refuses.
 */
#include "core/EncTags.h"

#include <utility>

namespace KES::ENC_lib {
namespace {

// One left-to-right pass, like a plain text replace: replaced text is not looked at again.
std::string replaceAll(const std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}

// Bytes of a multi-byte UTF-8 character lie outside these ranges, so such a character disappears
// whole.
bool kept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == ',';
}

} // namespace

std::string tags_escape(std::string_view tags) {
    // The order matters. Markers, breaks and full stops become commas before the steps that shrink
    // commas, and accents go before the byte pass, which would drop those letters. For example
    // "One. Two#ES" becomes "One, Two,", then "One,Two,", and ends as "one,two,".
    static constexpr std::pair<std::string_view, std::string_view> kSteps[] = {
        {"#ES", ","},      {"#EN", ","},      {"ES#", ","},      {"EN#", ","},      {"\t", ","},
        {"\n", ","},       {"\r", ","},       {"\"", ""},        {"'", ""},         {"  ", " "},
        {".", ","},        {",,,", ","},      {",,", ","},       {", ", ","},       {" ,", ","},
        {"\xC3\xA1", "a"}, {"\xC3\xA9", "e"}, {"\xC3\xAD", "i"}, {"\xC3\xB3", "o"}, {"\xC3\xBA", "u"},
    };
    std::string s(tags);
    for (auto& [from, to] : kSteps)
        s = replaceAll(s, from, to);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (kept(c)) out += c;
    }
    return out;
}

} // namespace KES::ENC_lib
