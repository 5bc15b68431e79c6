#include "browser/HtmlPage.h"

#include "core/XML_lib.h"

#include <pugixml.hpp>

#include <sstream>

namespace KES::HTML_lib {

std::string html_fw::Serialize() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("html_fw");
    for (const auto& item : items) {
        if (!item) continue;
        pugi::xml_document one;
        if (one.load_string(item->Serialize().c_str()) && one.document_element())
            root.append_copy(one.document_element());
    }
    return XML_lib::XMLDocument_To_String(doc);
}

ENC_lib::Outcome<bool> html_fw::Deserialize(std::string_view raw) {
    pugi::xml_document doc;
    std::string text(raw);
    pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed || !doc.document_element())
        return ENC_lib::Outcome<bool>::failure(std::string("page document is not XML: ") +
                                               (parsed ? "no root element" : parsed.description()));
    for (pugi::xml_node child = doc.document_element().first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::ostringstream out;
        child.print(out, "  ", pugi::format_indent | pugi::format_no_declaration);
        items.push_back(std::make_shared<html_item>(out.str()));
    }
    return ENC_lib::Outcome<bool>::success(true);
}

} // namespace KES::HTML_lib
