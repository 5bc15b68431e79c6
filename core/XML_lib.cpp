/*
 * Builds small XML documents, a root with a flat row of child elements, and writes them out as
 * text. CreateDoc makes the root, and both public append functions end in one helper that checks
 * the document and the name before adding anything, so a refused call leaves the document as it
 * was. The name check matters because pugixml does not itself reject a bad name given to
 * append_child.
 */
#include "core/XML_lib.h"

#include "core/EncBase64.h"
#include "platform/base/Log.h"

#include <sstream>

namespace KES::XML_lib {
namespace {

bool nameStart(unsigned char c) {
    // Bytes from 0x80 up are all accepted, so UTF-8 names pass without being decoded. The
    // parameter is unsigned because such bytes would be negative in a signed char and fail the
    // comparison.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool nameChar(unsigned char c) {
    return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool append(const std::shared_ptr<pugi::xml_document>& doc, std::string_view id, const std::string& text) {
    // A null document and one without a root both end as a null node, so one test covers them.
    pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    if (!root) {
        platform::Log::error("XML: no document to append to");
        return false;
    }
    if (!IsXmlName(id)) {
        platform::Log::error("XML: '" + std::string(id) + "' is not an element name");
        return false;
    }
    std::string name(id);
    root.append_child(name.c_str()).text().set(text.c_str());
    return true;
}

} // namespace

bool IsXmlName(std::string_view name) {
    if (name.empty() || !nameStart(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name)
        if (!nameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

std::shared_ptr<pugi::xml_document> CreateDoc(std::string_view document_id) {
    std::string id(document_id);
    std::string text = "<" + id + "></" + id + ">";
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result parsed = doc->load_string(text.c_str());
    // Parsing alone is not enough: an id with a trailing space still parses, since XML allows
    // white space before ">", but the root would then not bear the id asked for.
    if (!parsed || !IsXmlName(id)) {
        platform::Log::error("XML: cannot create a document named '" + id +
                             "': " + (parsed ? "not an element name" : parsed.description()));
        return nullptr;
    }
    return doc;
}

bool appendB64(const std::shared_ptr<pugi::xml_document>& serialdoc, std::string_view id,
               std::string_view val) {
    return append(serialdoc, id, ENC_lib::UTF8ToBase64(val));
}

bool appendRAW(const std::shared_ptr<pugi::xml_document>& serialdoc, std::string_view id,
               std::string_view val) {
    return append(serialdoc, id, std::string(val));
}

std::string XMLDocument_To_String(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::string XMLDocument_To_String(const std::shared_ptr<pugi::xml_document>& doc) {
    return doc ? XMLDocument_To_String(*doc) : std::string();
}

} // namespace KES::XML_lib
