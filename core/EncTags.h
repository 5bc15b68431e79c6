#pragma once
// Cleaning of a free-text tag list into lowercase, comma-separated words.
#include <string>
#include <string_view>

namespace KES::ENC_lib {

// The cleaned list: locale markers, tabs and line breaks become commas, quotes go, runs of
// commas and spaces shrink (one pass each, so long runs may survive in part), the lowercase
// accented vowels lose their accents, then ASCII lower case, and every character other than
// letters, digits, space and comma is removed. Never fails.
std::string tags_escape(std::string_view tags);

} // namespace KES::ENC_lib
