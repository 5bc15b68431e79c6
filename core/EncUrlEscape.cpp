/*
 * Converts text to and from a URL form one byte at a time. For well-formed UTF-8, UrlUnescape
 * gives back what UrlEscape was given. The Friendlize pair wraps this around Base64: encode then
 * escape on the way out, unescape then decode on the way back.
 */
#include "core/EncUrlEscape.h"

#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "platform/base/Result.h"

namespace KES::ENC_lib {
namespace {

bool needsEscape(uint8_t b) {
    if (b < 0x20 || b > 0x7E) return true;
    // "+" and "%" must stay in this list, because UrlUnescape reads them as a space and as the
    // start of an escape.
    static constexpr std::string_view kReserved = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";
    return kReserved.find(static_cast<char>(b)) != std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        auto b = static_cast<uint8_t>(c);
        if (b == ' ') {
            out += '+';
        } else if (needsEscape(b)) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string UrlUnescape(std::string_view escaped) {
    std::string bytes;
    bytes.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        int hi, lo;
        // An escape needs both digits inside the text: "%41" gives "A", while "%4" at the end and
        // "%4g" stay as written.
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < escaped.size() && (hi = hexValue(escaped[i + 1])) >= 0 &&
                   (lo = hexValue(escaped[i + 2])) >= 0) {
            bytes += static_cast<char>(hi << 4 | lo);
            i += 2;
        } else {
            bytes += c;
        }
    }
    // One character may span several escapes, as in "%c3%a9", so UTF-8 is judged only once all
    // bytes are joined.
    return Utf8Text(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string FriendlizeEncode64_Url(std::string_view unfriendly_unbase64_url) {
    return UrlEscape(UTF8ToBase64(unfriendly_unbase64_url));
}

platform::Result<std::string> UnFriendlizeDecode64_Url(std::string_view friendly_base64_url) {
    return Base64ToUTF8(UrlUnescape(friendly_base64_url));
}

} // namespace KES::ENC_lib
