/*
 * Converts between UTF-8 bytes and code points, putting U+FFFD in place of whatever is malformed
 * instead of failing. Decoding walks the bytes with an index that decodeOne moves on by at least
 * one each time, so the loop ends on any input. No state is kept between calls.
 */
#include "platform/gui/Utf8.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Returns 0 for bytes that cannot start a sequence: stray continuation bytes, 0xC0 and 0xC1 (only
// overlong forms) and 0xF5 upward (past U+10FFFF).
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Reads one code point at `i` and moves past it; malformed input moves by one byte.
char32_t decodeOne(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int n = sequenceLength(lead);
    if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
        ++i;
        return kReplacement;
    }
    // For n = 3 the mask is 0xFF >> 4 = 0x0F, so E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    char32_t cp = n == 1 ? lead : static_cast<char32_t>(lead & (0xFF >> (n + 1)));
    for (int k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if (!continuation(c)) {
            // Skips only the lead, so the byte that broke the sequence is read afresh: E2 41 42
            // gives U+FFFD, 'A', 'B'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Two-byte forms need no check, as sequenceLength already refuses their overlong leads.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    i += static_cast<std::size_t>(n);
    return overlong || invalid ? kReplacement : cp;
}

void encodeOne(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u32string utf8ToCodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += decodeOne(utf8, i);
    return out;
}

std::string codePointsToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        encodeOne(cp, out);
    return out;
}

} // namespace platform
