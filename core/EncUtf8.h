#pragma once
// Text is UTF-8 throughout; these turn bytes from outside into text without ever failing.
#include "core/EncOutcome.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// The bytes read as UTF-8; each ill-formed sequence (maximal subpart) becomes U+FFFD. Never fails.
std::string Utf8Text(const uint8_t* data, std::size_t size);
std::string Utf8Text(const Bytes& bytes);
// The bytes read as ASCII: every byte above 0x7F becomes "?". Never fails.
std::string AsciiText(const Bytes& bytes);
// The text's UTF-8 bytes (the text is already UTF-8, so this is a copy). Never fails.
Bytes Utf8Bytes(std::string_view text);

} // namespace KES::ENC_lib
