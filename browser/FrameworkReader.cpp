// Reading framework, section and item elements (all values Base64 of UTF-8 text).
#include "browser/BwDiv.h"
#include "browser/BwFieldReader.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"
#include "core/NumberText.h"
#include "core/TextFields.h"
#include "platform/base/Log.h"

namespace KES::BROWSER_lib {
namespace {

// One entry "x,y,identifier"; false for fewer than three fields.
bool ReadPoint(const std::string& entry, bw_group_img_point& point) {
    // Fields after the third are ignored; an entry with fewer is refused before the point is
    // touched.
    const auto fields = KES::TextFields::Split(entry);
    if (fields.size() < 3) return false;
    for (int axis = 0; axis < 2; ++axis) {
        // A coordinate that does not parse becomes 0 and the point is kept: "abc,5,7" gives the
        // position (0, 5) and the identifier "7".
        auto n = NumberText::ParseFloat(fields[static_cast<std::size_t>(axis)]);
        point.pos[axis] = n.ok() ? n.value : 0.f;
    }
    point.identificador = fields[2];
    return true;
}

} // namespace

// Gives the element a reader of its own. Items and sections call the other overload with the
// reader they already hold, since the album fields lie directly in their element.
bool bw_group_img::deserialize(const pugi::xml_node& node) {
    BwFieldReader r(node);
    return deserialize(r);
}

// Points are appended to the list, so the object should be a new one. A malformed entry costs only
// that point: the result reports the reader's state, not skipped entries.
bool bw_group_img::deserialize(BwFieldReader& r) {
    r.Text("group_img_id", id);
    const std::string text = r.Value("group_img_points").value_or("");
    std::size_t start = 0;
    // Walks the entries between bars. "1,2,7||3,4,8" gives an entry at 0, an empty one at 6 that
    // is passed over, and the rest from 7, where no further bar ends the loop. After a trailing
    // bar, start equals the size, which substr still accepts and answers with an empty entry.
    while (start <= text.size() && !text.empty()) {
        const std::size_t bar = text.find('|', start);
        const std::string entry =
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!entry.empty()) {
            bw_group_img_point point;
            if (ReadPoint(entry, point))
                points.push_back(std::move(point));
            else
                platform::Log::warning("Browser document: album point skipped (fewer than three fields)");
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return r.ok();
}

// The fields share one reader, which remembers a failure, so the result is tested once at the end
// instead of after each value.
bool bw_item::deserialize(const pugi::xml_node& node) {
    BwFieldReader r(node);
    r.Text("id", id);
    r.Text("alias", alias);
    r.Text("parent_id", parent_id);
    r.Text("orden", orden);
    r.Text("users_id", users_id);
    r.Multi("title", title);
    r.Multi("desc", desc);
    r.Multi("tags", tags);
    r.Multi("onloadmsg", onloadmsg);
    r.Text("xml_id", xml.xml_id);
    r.Text("img_id", img.img_id);
    r.Text("onclick", onclick);
    r.Enum("tipo", tipo, bw_item_tipo::G);
    r.Enum("disponibilidad", disponibilidad, bw_item_disponibilidad::PU);
    r.Enum("view", view, bw_item_view::M);
    r.Text("version", version);
    r.Text("datemodified", datemodified);
    r.Enum("style", style, bw_item_style::undefined);
    r.Enum("edicion", edicion, bw_edicion::NO);
    r.Integer("tab", tab);
    r.Integer("ForCommunity", ForCommunity);
    // The same reader goes on to the album fields; they are not read once an earlier field has
    // failed.
    return r.ok() && group_img.deserialize(r);
}

bool bw_div::deserialize(const pugi::xml_node& node) {
    BwFieldReader r(node);
    r.Multi("title", title);
    r.Multi("desc", desc);
    r.Enum("edicion", edicion, bw_edicion::NO);
    r.Enum("style", style, bw_div_style::undefined);
    r.Text("onclick", onclick);
    r.Text("grow", grow);
    // Cleared first, so a section without this element ends with no parameters. The writer leaves
    // the element out for an empty list.
    custom_params.clear();
    if (auto params = r.Value("custom_params")) custom_params = KES::TextFields::Split(*params);
    if (!r.ok()) return false;
    // A missing "items" element yields a null node with no children, so such a section is valid
    // and empty. Text and comments between items are skipped, and the element names are not
    // checked.
    for (const pugi::xml_node child : node.child("items").children()) {
        if (child.type() != pugi::node_element) continue;
        auto item = std::make_shared<bw_item>();
        // One unreadable item fails the section, and through it the whole page.
        if (!item->deserialize(child)) return false;
        items.push_back(std::move(item));
    }
    return group_img.deserialize(r);
}

// Compares whole parameters, case included: "grid" does not match "grid2".
bool bw_div::ContainsCustomParam(std::string_view param) const {
    for (const auto& p : custom_params)
        if (p == param) return true;
    return false;
}

bool bw_framework::deserialize(std::string_view xml, std::string_view override_url) {
    // Kept before parsing, so the raw answer is there even when the document is refused.
    xml_serverresponse = std::string(xml);
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = doc.document_element();
    if (!parsed || !root) {
        platform::Log::error(std::string("Browser document: the framework is not XML (") +
                             parsed.description() + ")");
        return false;
    }
    BwFieldReader r(root);
    r.Text("url", url);
    r.Text("item_id", item_id);
    r.Enum("view", view, bw_framework_view::M);
    r.Enum("interfaz", interfaz, bw_framework_interfaz::loading);
    r.Enum("edicion", edicion, bw_edicion::NO);
    r.Flag("additemmenu", additemmenu);
    r.Enum("additemto", additemto, bw_additemto::undefined);
    r.Flag("createpuzzle", createpuzzle);
    r.Text("createpuzzle_alias", createpuzzle_alias);
    // Set before reading, so the two numbers start from these values and not from what the object
    // held.
    view_compact_imgwidth = 2000.f;
    view_compact_mrg = 0.f;
    r.Number("view_compact_imgwidth", view_compact_imgwidth);
    r.Number("view_compact_mrg", view_compact_mrg);
    if (!r.ok()) return false;
    // The requested URL replaces the document's own, because the histories file pages by this
    // field and the panel compares it with the next request.
    if (!override_url.empty()) url = std::string(override_url);
    const pugi::xml_node divsNode = root.child("divs");
    // A missing "divs" is an error, while an empty one is a page without sections.
    if (!divsNode) {
        r.Fail("divs", "is missing");
        return false;
    }
    divs.clear();
    for (const pugi::xml_node child : divsNode.children()) {
        if (child.type() != pugi::node_element) continue;
        auto div = std::make_shared<bw_div>();
        // Failing here leaves the sections read so far in place, so a caller must discard the page
        // when the result is false.
        if (!div->deserialize(child)) return false;
        divs.push_back(std::move(div));
    }
    return true;
}

} // namespace KES::BROWSER_lib
