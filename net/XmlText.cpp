/*
 * Prints pugixml nodes into a string; a document is itself a node, so both calls share one writer,
 * and an empty handle is answered without printing.
 */
#include "net/XmlText.h"

#include <sstream>

namespace KES::ENLACER_lib {
namespace {

std::string Write(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "  ", pugi::format_indent | pugi::format_no_declaration);
    return text.str();
}

} // namespace

std::string DocToString(const pugi::xml_document& doc) {
    return Write(doc);
}

std::string NodeToString(const pugi::xml_node& node) {
    return node ? Write(node) : std::string();
}

} // namespace KES::ENLACER_lib
