#pragma once
// The parts of a text joined by a separator, as documents, replies and records store lists,
// and a text without its surrounding blanks.
#include <string>
#include <string_view>
#include <vector>

namespace KES::TextFields {

// Every part between separators in order, empty ones included: "" gives one empty part and
// "a,,b" three parts.
std::vector<std::string> Split(std::string_view text, char separator = ',');
// The text without the blanks (spaces, tabs, line ends) around it.
std::string_view Trimmed(std::string_view text);
// Every `part` in `text` replaced by `by`, left to right; an empty `part` changes nothing.
std::string ReplaceAll(std::string text, std::string_view part, std::string_view by);

} // namespace KES::TextFields
