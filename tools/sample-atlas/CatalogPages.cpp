/*
 * Builds the sample's browser home page as objects of the browser library and returns it
 * serialized under its browse URL. The page has two grid sections: one with a card for each
 * composition, in the order given, and one with a single link to the saved creations. Each card
 * hangs from the page's root item and carries its texts packed in both languages. An empty list
 * still gives both sections.
 */
#include "CatalogPages.h"

#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"

namespace sample {
namespace {

using namespace KES::BROWSER_lib;

std::shared_ptr<KES::TRANS_lib::TransHelper> Text(const std::string& en, const std::string& es) {
    return std::make_shared<KES::TRANS_lib::TransHelper>(Bilingual(en, es));
}

// The item id does three jobs: it is the card's id and alias, and the click target that opens the
// composition. The composition and its thumbnail are also looked up by it, so their records must
// be stored under ids built from the same text.
std::shared_ptr<bw_item> Card(const SampleComposition& c, int order) {
    auto item = std::make_shared<bw_item>();
    item->id = c.itemId;
    item->alias = c.itemId;
    item->parent_id = "root";
    item->orden = std::to_string(order);
    item->users_id = "0";
    item->title = Text(c.titleEn, c.titleEs);
    item->desc = Text(c.descEn, c.descEs);
    item->tipo = bw_item_tipo::F;
    item->xml.xml_id = "self";        // the composition is "ITEM#" + id + "_xml"
    item->img.img_id = c.cardPicture; // "self": the thumbnail is "ITEM#" + id + "_img"
    item->onclick = "lex=" + c.itemId;
    item->version = kItemVersion;
    return item;
}

// A link to the creations kept on this device.
std::shared_ptr<bw_item> CreationsCard(int order) {
    auto item = std::make_shared<bw_item>();
    item->id = "creations";
    item->alias = "creations";
    item->parent_id = "root";
    item->orden = std::to_string(order);
    item->users_id = "0";
    item->title = Text("My creations", "Mis creaciones");
    item->desc = Text("Scenes you saved on this device.", "Escenas guardadas en este dispositivo.");
    item->tipo = bw_item_tipo::A;
    item->img.img_id = "pimg:logo128";
    item->onclick = "pan=creations";
    item->version = kItemVersion;
    return item;
}

} // namespace

std::map<std::string, std::string> CatalogPages(const std::vector<SampleComposition>& compositions) {
    bw_framework home;
    home.url = kHomeUrl;
    home.item_id = "root";
    home.interfaz = bw_framework_interfaz::browser;
    home.view = bw_framework_view::M;
    auto div = std::make_shared<bw_div>();
    div->title = Text("Sample atlas", "Atlas de muestra");
    div->desc = Text("Freely licensed anatomy, opened without a server.",
                     "Anatomía de licencia libre, abierta sin servidor.");
    div->style = bw_div_style::grid;
    // One counter numbers the cards of both sections: with three compositions they get 0, 1 and 2,
    // and the creations card gets 3.
    int order = 0;
    for (const auto& c : compositions)
        div->items.push_back(Card(c, order++));
    home.divs.push_back(div);
    // A section of its own, so the catalogue's cards keep their places.
    auto mine = std::make_shared<bw_div>();
    mine->title = Text("On this device", "En este dispositivo");
    mine->style = bw_div_style::grid;
    mine->items.push_back(CreationsCard(order));
    home.divs.push_back(mine);
    // The key must be the URL the browser opens first, the same one written into the page itself.
    return {{kHomeUrl, home.Serialize()}};
}

} // namespace sample
