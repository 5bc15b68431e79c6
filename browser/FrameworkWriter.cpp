// Writing a browser page document in the form its reader takes: every value Base64 of its UTF-8
// text, sections under "divs", their items under "items" as the item writer writes them.
#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"
#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "core/XML_lib.h"

namespace KES::BROWSER_lib {
namespace {

// The node is a light handle, so passing it by value still appends to the caller's tree. Elements
// appear in the order of the calls.
void Put(pugi::xml_node node, const char* name, std::string_view value) {
    node.append_child(name).text().set(ENC_lib::UTF8ToBase64(value).c_str());
}

// A null text object is written as an empty value.
std::string Packed(const bw_div::Text& text) {
    return text ? text->FullMsg() : std::string();
}

// "a" and "b" become "a,b", which the section reader splits again.
std::string JoinedAtCommas(const std::vector<std::string>& values) {
    std::string out;
    for (const auto& v : values)
        out += (out.empty() ? "" : ",") + v;
    return out;
}

} // namespace

// Appends one section to the given parent, using the element names the section reader looks up.
void bw_div::Serialize(pugi::xml_node into) const {
    pugi::xml_node div = into.append_child("div");
    Put(div, "title", Packed(title));
    Put(div, "desc", Packed(desc));
    Put(div, "edicion", Name(edicion));
    Put(div, "style", Name(style));
    Put(div, "onclick", onclick);
    Put(div, "grow", grow);
    // Left out when empty; the reader clears its list first, so the absence reads back as no
    // parameters.
    if (!custom_params.empty()) Put(div, "custom_params", JoinedAtCommas(custom_params));
    Put(div, "group_img_id", group_img.id);
    Put(div, "group_img_points", group_img.SerializePoints());
    pugi::xml_node list = div.append_child("items");
    for (const auto& item : items) {
        if (!item) continue;
        // An item writes itself as a complete document, so its text is parsed again and the root
        // deep-copied under "items". The copy belongs to the page's document and outlives the
        // temporary one. An item whose text does not parse is left out, as is a null one.
        pugi::xml_document one;
        if (one.load_string(item->Serialize().c_str())) list.append_copy(one.document_element());
    }
}

// The values come first and the sections after them; null sections are skipped. The stored server
// response is not used, so changes made to the page in memory are what gets written.
std::string bw_framework::Serialize() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("framework");
    Put(root, "url", url);
    Put(root, "item_id", item_id);
    Put(root, "view", Name(view));
    Put(root, "interfaz", Name(interfaz));
    Put(root, "edicion", Name(edicion));
    Put(root, "additemmenu", NumberText::BoolXml(additemmenu));
    Put(root, "additemto", Name(additemto));
    Put(root, "createpuzzle", NumberText::BoolXml(createpuzzle));
    Put(root, "createpuzzle_alias", createpuzzle_alias);
    Put(root, "view_compact_imgwidth", NumberText::General(view_compact_imgwidth));
    Put(root, "view_compact_mrg", NumberText::General(view_compact_mrg));
    pugi::xml_node list = root.append_child("divs");
    for (const auto& div : divs)
        if (div) div->Serialize(list);
    return XML_lib::XMLDocument_To_String(doc);
}

} // namespace KES::BROWSER_lib
