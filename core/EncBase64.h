#pragma once
// Base64 in the one form the system and its servers share: the standard alphabet with "="
// padding, no line breaks. Decoding skips spaces, tabs and line breaks and refuses anything else.
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// The 65 characters of the alphabet, "=" last.
inline constexpr std::string_view base64Characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// Base64 of the bytes. Never fails.
std::string Base64Encode(const uint8_t* data, std::size_t size);
std::string Base64Encode(const Bytes& bytes);
// The decoded bytes; fails (nothing partial) on a character outside the alphabet, misplaced
// padding or a length that is not a multiple of 4 once white space is skipped.
platform::Result<Bytes> Base64Decode(std::string_view base64);
// The same into `out`, whose storage is reused (a caller decoding many payloads keeps one
// buffer and spares fresh pages each time); the decoded size. On failure `out` is left empty.
platform::Result<std::size_t> Base64DecodeInto(std::string_view base64, Bytes& out);

// Base64 of the text's UTF-8 bytes. Never fails.
std::string UTF8ToBase64(std::string_view utf8_string);
// The same as UTF8ToBase64.
std::string StrTo64String(std::string_view str);
// The decoded bytes read as UTF-8 (bad sequences become U+FFFD); fails as Base64Decode.
platform::Result<std::string> Base64ToUTF8(std::string_view base64_string);
// The decoded bytes read as ASCII (bytes above 0x7F become "?"); fails as Base64Decode.
platform::Result<std::string> Base64ToASCII(std::string_view base64_string);

// False for empty text or a length that is not a multiple of 4; otherwise whether the whole text
// is alphabet characters followed by at most three "=" (no exception for a final line feed).
bool IsBase64String(std::string_view s);
// Whether `c` is one of the 65 characters, "=" included.
bool IsBase64Char(char c);

} // namespace KES::ENC_lib
