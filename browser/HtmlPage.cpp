/*
 * Turns the enumerations of a page into names and back, and a whole page into XML text and back.
 * One set of name arrays serves both directions, a name's position being the value of its
 * enumerator. Saving lets each item append its own element to a common root; loading creates an
 * undefined item for each child element and lets it read itself. An item joins the list only after
 * it has read without error, and loading adds to what the list already holds.
 */
#include "browser/HtmlPage.h"

#include "core/XML_lib.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

#include <array>

namespace KES::HTML_lib {
namespace {

// The order must follow the enumerators in the header, since position is value: html_type::image
// is 3 and finds "image".
constexpr std::array<std::string_view, 5> kTypes = {"undefined", "text", "link", "image", "table"};
constexpr std::array<std::string_view, 5> kSizes = {"h1", "h2", "h3", "h4", "h5"};
constexpr std::array<std::string_view, 3> kAligns = {"left", "center", "right"};

// The match is exact, case included: "h3" is found at index 2 and becomes html_textsize::h3, while
// "H3" gives no value.
template <class E, std::size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::string_view Name(html_type v) {
    return kTypes[static_cast<std::size_t>(v)];
}
std::string_view Name(html_textsize v) {
    return kSizes[static_cast<std::size_t>(v)];
}
std::string_view Name(html_align v) {
    return kAligns[static_cast<std::size_t>(v)];
}
std::optional<html_type> TypeFromName(std::string_view name) {
    return fromName<html_type>(kTypes, name);
}
std::optional<html_textsize> TextsizeFromName(std::string_view name) {
    return fromName<html_textsize>(kSizes, name);
}
std::optional<html_align> AlignFromName(std::string_view name) {
    return fromName<html_align>(kAligns, name);
}

html_item::html_item(html_type type) : type(type) {}

std::string html_fw::Serialize() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("html_fw");
    // Null entries are left out, so an item's place in the document can be lower than its index in
    // the list.
    for (const auto& item : items)
        if (item) item->AppendTo(root);
    return XML_lib::XMLDocument_To_String(doc);
}

platform::Result<bool> html_fw::Deserialize(std::string_view raw) {
    pugi::xml_document doc;
    // The parser needs text that ends in a null character, which a string_view does not promise.
    std::string text(raw);
    pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed || !doc.document_element())
        return platform::Result<bool>::failure(std::string("page document is not XML: ") +
                                               (parsed ? "no root element" : parsed.description()));
    int position = 0;
    for (pugi::xml_node child = doc.document_element().first_child(); child; child = child.next_sibling()) {
        // Nodes that are not elements are passed over before the count, so the position in an
        // error message counts elements only, from 1.
        if (child.type() != pugi::node_element) continue;
        ++position;
        auto item = std::make_shared<html_item>(html_type::undefined);
        auto read = item->deserialize(child);
        if (!read)
            return platform::Result<bool>::failure("page item " + std::to_string(position) + ": " +
                                                   read.error);
        items.push_back(std::move(item));
    }
    return platform::Result<bool>::success(true);
}

} // namespace KES::HTML_lib
