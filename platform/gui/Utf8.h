#pragma once
// UTF-8 to code points and back. Malformed bytes read as U+FFFD, so outside text never fails.
#include <string>
#include <string_view>

namespace platform {

std::u32string utf8ToCodePoints(std::string_view utf8);
// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string codePointsToUtf8(std::u32string_view text);

} // namespace platform
