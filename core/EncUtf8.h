#pragma once
// Text is UTF-8 throughout; these turn bytes from outside into text without ever failing.
#include "core/EncBytes.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// The bytes read as UTF-8; each ill-formed sequence (maximal subpart) becomes U+FFFD. Never fails.
std::string Utf8Text(const uint8_t* data, std::size_t size);
std::string Utf8Text(const Bytes& bytes);
// The same for bytes already held in a string: well-formed text is returned as it is, uncopied.
// The first `asciiPrefix` bytes are known to be ASCII and are not looked at again.
std::string Utf8Text(std::string&& bytes, std::size_t asciiPrefix = 0);
// Whether the bytes are well-formed UTF-8, which Utf8Text gives back unchanged.
bool IsUtf8Text(const uint8_t* data, std::size_t size);
// The length of the text's leading whole blocks of ASCII: a prefix that needs no further check.
std::size_t AsciiBlocksPrefix(std::string_view text);
// The bytes read as ASCII: every byte above 0x7F becomes "?". Never fails.
std::string AsciiText(const Bytes& bytes);
// The text's UTF-8 bytes (the text is already UTF-8, so this is a copy). Never fails.
Bytes Utf8Bytes(std::string_view text);

} // namespace KES::ENC_lib
