#pragma once
// Simple XML documents whose values are plain or Base64 text, and their text form: indented by
// two spaces with "\n", with no XML declaration (replies are checked for "<Tipo>" at index 11).
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace KES::XML_lib {

// Whether `name` is usable as an element name (XML name rules, non-ASCII allowed).
bool IsXmlName(std::string_view name);
// A document holding only the empty root element `document_id`, made by parsing
// "<id></id>"; nullptr (error logged) when that text does not parse.
std::shared_ptr<pugi::xml_document> CreateDoc(std::string_view document_id);
// Appends the child <id> with the text UTF8ToBase64(val) to the root. False, and nothing
// added (error logged), for a null document, one without a root, or an id that is no XML name.
bool appendB64(const std::shared_ptr<pugi::xml_document>& serialdoc, std::string_view id,
               std::string_view val);
// Appends the child <id> with `val` as its text (the writer escapes markup); fails as appendB64.
bool appendRAW(const std::shared_ptr<pugi::xml_document>& serialdoc, std::string_view id,
               std::string_view val);
// The document as text in the writer's default form; "" for a null document. Never fails.
std::string XMLDocument_To_String(const pugi::xml_document& doc);
std::string XMLDocument_To_String(const std::shared_ptr<pugi::xml_document>& doc);

} // namespace KES::XML_lib
