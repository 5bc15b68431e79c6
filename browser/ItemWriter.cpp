// Writing the item document and the points text of an album picture.
#include "browser/BwItem.h"
#include "core/NumberText.h"
#include "core/XML_lib.h"

namespace KES::BROWSER_lib {

// Joins the points as x,y,identificador with "|" between them, so two points read x1,y1,a|x2,y2,b.
// The identificador is written as it is and must hold neither separator.
std::string bw_group_img::SerializePoints() const {
    std::string out;
    for (const auto& p : points) {
        // A point with either coordinate under 0.02 is not written: 0.01, 0.5 is dropped.
        if (p.pos[0] < 0.02f || p.pos[1] < 0.02f) continue;
        out +=
            NumberText::General(p.pos[0]) + "," + NumberText::General(p.pos[1]) + "," + p.identificador + "|";
    }
    if (out.size() > 2 && out.back() == '|') out.pop_back();
    return out;
}

// Writes the fields in a fixed order, each through appendB64. A missing text is written as an
// empty value, so its element is still there. Pictures and the XML go in by id, not by content. If
// no document can be created the result is an empty string.
std::string bw_item::Serialize() const {
    auto doc = XML_lib::CreateDoc("item");
    if (!doc) return {};
    const auto put = [&](const char* name, std::string_view value) { XML_lib::appendB64(doc, name, value); };
    put("id", id);
    put("alias", alias);
    put("parent_id", parent_id);
    put("orden", orden);
    put("users_id", users_id);
    put("title", title ? title->FullMsg() : "");
    put("desc", desc ? desc->FullMsg() : "");
    put("tags", tags ? tags->FullMsg() : "");
    put("onloadmsg", onloadmsg ? onloadmsg->FullMsg() : "");
    put("xml_id", xml.xml_id);
    put("img_id", img.img_id);
    put("onclick", onclick);
    put("tipo", Name(tipo));
    put("disponibilidad", Name(disponibilidad));
    put("view", Name(view));
    put("version", version);
    put("datemodified", datemodified);
    put("style", Name(style));
    put("edicion", Name(edicion));
    put("tab", NumberText::Integer(tab));
    put("group_img_id", group_img.id);
    put("group_img_points", group_img.SerializePoints());
    return XML_lib::XMLDocument_To_String(doc);
}

} // namespace KES::BROWSER_lib
