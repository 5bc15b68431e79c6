// One page item's element: what is written for each kind, and the reading of every element
// whatever the kind.
#include "browser/HtmlPage.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "core/TextFields.h"
#include "core/XML_lib.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

namespace KES::HTML_lib {
namespace {

using Read = platform::Result<bool>;

// Writes one page item as an XML element and reads it back. Simple values are stored as Base64
// text in child elements, while a table is copied in as an element of its own. AppendTo writes
// just the children that matter for the item's type, but deserialize looks for every child
// whatever the type and lets missing ones pass. Errors travel as texts: a parser explains what is
// wrong, field adds the element's name, and deserialize returns the first failure.
void appendB64(pugi::xml_node parent, const char* name, std::string_view text) {
    parent.append_child(name).text().set(ENC_lib::UTF8ToBase64(text).c_str());
}

platform::Result<std::string> decoded(std::string_view b64) {
    // An empty element is a valid empty text and does not go through the decoder.
    if (b64.empty()) return platform::Result<std::string>::success(std::string());
    return ENC_lib::Base64ToUTF8(b64);
}

std::string pointsText(const std::vector<html_item::PointPtr>& points) {
    std::string out;
    for (const auto& p : points) {
        if (!p) continue;
        std::string label = p->text ? p->text->FullMsg() : std::string();
        // Each point is written as x|y|label followed by a comma. The parts are encoded one by one
        // because Base64 uses neither bar nor comma, so a label may contain both without breaking
        // the separation.
        out += ENC_lib::UTF8ToBase64(NumberText::General(p->point.x)) + "|" +
               ENC_lib::UTF8ToBase64(NumberText::General(p->point.y)) + "|" + ENC_lib::UTF8ToBase64(label) +
               ",";
    }
    return out;
}

float coordinate(std::string_view text) {
    auto v = NumberText::ParseFloat(text);
    // A coordinate that decodes but is not a number becomes 0 and does not fail the whole item.
    return v ? v.value : 0.0f;
}

platform::Result<std::vector<html_item::PointPtr>> readPoints(std::string_view text) {
    using Result = platform::Result<std::vector<html_item::PointPtr>>;
    std::vector<html_item::PointPtr> points;
    for (std::string_view piece : TextFields::Split(text)) {
        // The comma after the last point leaves an empty piece, which is not a point.
        if (piece.empty()) continue;
        const auto parts = TextFields::Split(piece, '|');
        // Parts beyond the third are ignored.
        if (parts.size() < 3) return Result::failure("a point has fewer than three parts");
        auto x = decoded(parts[0]), y = decoded(parts[1]), label = decoded(parts[2]);
        if (!x || !y || !label) return Result::failure("a point is not Base64");
        auto point = std::make_shared<bw_item_img_point>();
        point->point = {coordinate(x.value), coordinate(y.value)};
        point->text = std::make_shared<TRANS_lib::TransHelper>();
        point->text->FullMsg(label.value);
        points.push_back(std::move(point));
    }
    return Result::success(std::move(points));
}

// Reads one element's Base64 value with `apply`; a missing element leaves the field to `missing`.
template <class Apply> Read field(const pugi::xml_node& node, const char* name, Apply apply) {
    const pugi::xml_node child = node.child(name);
    // Success carries false for a missing element and true for one that was read; deserialize
    // accepts both.
    if (!child) return Read::success(false);
    auto text = decoded(child.text().get());
    if (!text) return Read::failure(std::string("element '") + name + "' is not Base64");
    // An empty text from apply means the value was accepted; anything else is the reason for
    // refusing it.
    if (auto why = apply(text.value); !why.empty())
        return Read::failure(std::string("element '") + name + "': " + why);
    return Read::success(true);
}

template <class E, class From> std::string member(E& out, const std::string& text, From from) {
    auto v = from(text);
    // A name that is not known leaves out as it was, so the field keeps the default set before
    // reading.
    if (!v) return "'" + text + "' is no member";
    out = *v;
    return {};
}

} // namespace

std::string html_item::Serialize() {
    pugi::xml_document doc;
    AppendTo(doc);
    return XML_lib::XMLDocument_To_String(doc);
}

void html_item::AppendTo(pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child("item");
    appendB64(node, "type", Name(type));
    appendB64(node, "align", Name(align));
    if (type == html_type::text || type == html_type::image) appendB64(node, "text", text.FullMsg());
    if (type == html_type::text) {
        appendB64(node, "textsize", Name(textsize));
        appendB64(node, "textpos", Name(textpos));
        appendB64(node, "tab", NumberText::Integer(tab));
    }
    if (type == html_type::image) {
        std::string ids;
        // Every id is followed by a comma, so pictures "a" and "b" give "a,b,", and the list is
        // then encoded as a whole.
        for (const auto& picture : img)
            ids += picture.img_id + ",";
        appendB64(node, "img_id", ids);
        appendB64(node, "img_points", pointsText(img_points));
    }
    if (type == html_type::table && table) {
        // Brings the table's document up to date first, because the element copied next is taken
        // from that document.
        table->RefreshDoc();
        node.append_copy(table->doc->document_element());
    }
}

platform::Result<bool> html_item::deserialize(const pugi::xml_node& node) {
    // These defaults stand when an element is missing; an item without a type element remains
    // undefined. Text and tab are not reset and keep their earlier values, and pictures and points
    // are added to the lists the item already has.
    type = html_type::undefined;
    align = html_align::left;
    textsize = html_textsize::h4;
    textpos = html_align::left;
    // The entries of a braced list are evaluated in order, and all of them run even if an early
    // one fails. After an error the item may therefore be partly filled.
    const Read reads[] = {
        field(node, "type", [&](const std::string& s) { return member(type, s, TypeFromName); }),
        field(node, "align", [&](const std::string& s) { return member(align, s, AlignFromName); }),
        field(node, "textsize", [&](const std::string& s) { return member(textsize, s, TextsizeFromName); }),
        field(node, "textpos", [&](const std::string& s) { return member(textpos, s, AlignFromName); }),
        field(node, "text",
              [&](const std::string& s) {
                  text.FullMsg(s);
                  return std::string();
              }),
        field(node, "tab",
              [&](const std::string& s) {
                  auto v = NumberText::ParseInt(s);
                  if (!v) return "'" + s + "' is not an integer";
                  tab = v.value;
                  return std::string();
              }),
        field(node, "img_id",
              [&](const std::string& s) {
                  // Skips the empty piece left by the closing comma; each picture gets its id and
                  // no texture.
                  for (std::string_view id : TextFields::Split(s))
                      if (!id.empty()) img.push_back({std::string(id), nullptr});
                  return std::string();
              }),
        field(node, "img_points",
              [&](const std::string& s) {
                  // The points are parsed completely before any is added, so one bad point leaves
                  // img_points unchanged.
                  auto points = readPoints(s);
                  if (!points) return points.error;
                  for (auto& p : points.value)
                      img_points.push_back(std::move(p));
                  return std::string();
              }),
    };
    // The first failure in the order above is the one reported, and the table is then not read.
    for (const auto& r : reads)
        if (!r) return r;
    if (const pugi::xml_node element = node.child("table")) {
        // The element is copied into a document of its own, so the table does not depend on the
        // document being read.
        auto doc = std::make_shared<pugi::xml_document>();
        doc->append_copy(element);
        table->LoadDoc(std::move(doc));
    }
    return Read::success(true);
}

} // namespace KES::HTML_lib
