#pragma once
// The XML text of a document or element as the uploaders send it: indented by two spaces per
// level, no XML declaration.
#include <pugixml.hpp>

#include <string>

namespace KES::ENLACER_lib {

// "" for an empty document. Never fails.
std::string DocToString(const pugi::xml_document& doc);
// "" for an empty node. Never fails.
std::string NodeToString(const pugi::xml_node& node);

} // namespace KES::ENLACER_lib
