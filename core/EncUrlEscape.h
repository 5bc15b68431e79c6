#pragma once
// The system's own URL escaping, used for query strings, form bodies and the address-safe
// Base64 form. Servers compare these texts, so the exact form matters: lowercase hex, "+" for a
// space, and letters, digits and ( ) * - . _ ~ unchanged.
#include "platform/base/Result.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// The escaped form of the text's UTF-8 bytes. Never fails.
std::string UrlEscape(std::string_view text);
// "+" becomes a space and "%" with two hex digits that byte; any other "%" stays; the bytes are
// then read as UTF-8 (bad sequences become U+FFFD). Never fails.
std::string UrlUnescape(std::string_view escaped);

// Base64 of the text's UTF-8 bytes, URL-escaped ("+" "/" "=" become %2b %2f %3d). Never fails.
std::string FriendlizeEncode64_Url(std::string_view unfriendly_unbase64_url);
// URL-unescaped, Base64-decoded, read as UTF-8; fails when the unescaped text is not Base64
// (an unescaped "+" reads as a space and so breaks the length).
platform::Result<std::string> UnFriendlizeDecode64_Url(std::string_view friendly_base64_url);

} // namespace KES::ENC_lib
