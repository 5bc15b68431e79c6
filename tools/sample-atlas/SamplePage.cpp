/*
 * Builds an HTML page in memory and serialises it into one download record for the catalogue.
 * PageComposition drives the steps: the pictures item comes first, as its failure is the one that
 * ends the build, then heading, pictures and table go into an html_fw that PageDocument turns into
 * environment XML. Texts are made in English and Spanish together, so a new string needs both.
 */
#include "SamplePage.h"

#include "CompositionDocument.h"
#include "browser/HtmlPage.h"
#include "composition/EnvironmentCreation.h"
#include "core/XML_lib.h"

#include <memory>

namespace sample {
namespace {

using namespace KES::HTML_lib;
using KES::ENVIRONMENT_lib::CREATION;

std::shared_ptr<KES::TRANS_lib::TransHelper> Text(const std::string& en, const std::string& es) {
    return std::make_shared<KES::TRANS_lib::TransHelper>(Bilingual(en, es));
}

std::shared_ptr<html_item> Heading() {
    auto item = std::make_shared<html_item>(html_type::text);
    item->text.FullMsg(Bilingual("Bones of the foot", "Huesos del pie"));
    item->textsize = html_textsize::h1;
    item->textpos = html_align::center;
    return item;
}

std::shared_ptr<bw_item_img_point> Point(glm::vec2 at, const std::string& en, const std::string& es) {
    auto point = std::make_shared<bw_item_img_point>();
    point->point = at;
    point->text = Text(en, es);
    return point;
}

// A labelled point on the foot's picture and the bone it sits on.
struct NamedPoint {
    const char* bone;
    const char* en;
    const char* es;
};
// The bone must be spelled as the foot's source names it: it is looked up at run time, and an
// unknown one fails the whole page.
constexpr NamedPoint kPoints[] = {
    {"Calcaneus", "Calcaneus, the heel bone", "Calcáneo, el hueso del talón"},
    {"Proximal phalanx of the great toe", "Phalanges of the toes", "Falanges de los dedos"},
};

platform::Result<std::shared_ptr<html_item>> Pictures(const std::vector<SampleComposition>& shown,
                                                      const SampleSource& foot, const CardView& footView,
                                                      bool zUp) {
    using R = platform::Result<std::shared_ptr<html_item>>;
    auto item = std::make_shared<html_item>(html_type::image);
    // Entries carry just the record id, in the form main.cpp gives the card pictures; the two must
    // change together.
    for (const auto& c : shown)
        item->img.push_back({"ITEM#" + c.itemId + "_img", nullptr});
    for (const auto& p : kPoints) {
        // The point is computed for the foot's card, so zUp and footView have to be those the
        // picture was made with, or the points drift off their bones.
        const auto at = CardPoint(foot, zUp, footView, p.bone);
        if (!at) return R::failure(std::string("the page's point on a bone the foot lacks: ") + p.bone);
        item->img_points.push_back(Point(*at, p.en, p.es));
    }
    item->text.FullMsg(Bilingual("Tap a point to name it.", "Toca un punto para ver su nombre."));
    return R::success(std::move(item));
}

std::shared_ptr<html_item> BonesTable() {
    auto item = std::make_shared<html_item>(html_type::table);
    auto& t = *item->table;
    t.Title = Text("The bones of the foot by group", "Los huesos del pie por grupo");
    // One share of the width per column, adding up to 1; the heading and each row have two cells
    // to match.
    t.cols = {0.6f, 0.4f};
    t.th = {Text("Group", "Grupo"), Text("Bones", "Huesos")};
    // The groups add up to the skeleton's 26 bones: 7 + 5 + 14.
    t.tr = {{Text("Tarsals", "Tarsianos"), Text("7", "7")},
            {Text("Metatarsals", "Metatarsianos"), Text("5", "5")},
            {Text("Phalanges", "Falanges"), Text("14", "14")}};
    return item;
}

std::string PageDocument(const std::string& id, const html_fw& page) {
    auto doc = CREATION::NewDocument();
    pugi::xml_node root = doc->document_element();
    CREATION::Add_EncabezadoDeComposicion(
        root, false, id, "", KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout, "Imagen_Subtitle_Texto", 0);
    pugi::xml_node environment = CREATION::Add_ENVIRONMENT_node(root);
    CREATION::Add_HtmlInformation(environment, page);
    return KES::XML_lib::XMLDocument_To_String(doc);
}

} // namespace

platform::Result<SampleComposition> PageComposition(const std::vector<SampleComposition>& shown,
                                                    const SampleSource& foot, const CardView& footView) {
    using R = platform::Result<SampleComposition>;
    // The foot comes first in `shown`, so its zUp is the one the points need; an empty list falls
    // back to false.
    auto pictures = Pictures(shown, foot, footView, !shown.empty() && shown.front().zUp);
    if (!pictures) return R::failure(pictures.error);
    SampleComposition c;
    c.itemId = kPageItemId;
    c.titleEn = "Bones of the foot";
    c.titleEs = "Huesos del pie";
    c.descEn = "A page: the foot's bones by group, with named points on its pictures.";
    c.descEs = "Una página: los huesos del pie por grupo, con puntos con nombre en sus imágenes.";
    c.cardPicture = "pimg:bw_html";
    html_fw page;
    page.items = {Heading(), pictures.value, BonesTable()};
    // The same id, "ITEM#1003_xml", names the record and goes into the document's header.
    const std::string id = "ITEM#" + c.itemId + "_xml";
    c.records.push_back(
        {id, KES::ENLACER_lib::ATLAS_Instruction::DownloadENVIRONMENT, PageDocument(id, page), kItemVersion});
    return R::success(std::move(c));
}

} // namespace sample
