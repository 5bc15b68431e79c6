// Framework, section and item documents read from the fixture folder, the item document and
// the album points text.
#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <locale>
#include <sstream>

namespace {
using namespace KES::BROWSER_lib;

// Checks page reading and item writing from both ends. Fixture loads a document as raw bytes,
// ReadHome hands each test its own freshly read page, and the tests compare fields, sections,
// items and album points with fixed values. Broken documents go straight to deserialize, which
// must refuse them. The later tests start from objects built in memory and compare the text they
// serialize to, also under a locale with a decimal comma.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/browser/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// EXPECT rather than ASSERT, since an ASSERT can't leave a function that returns a value. The page
// therefore comes back even after a failed read.
std::shared_ptr<bw_framework> ReadHome() {
    auto fw = std::make_shared<bw_framework>();
    EXPECT_TRUE(fw->deserialize(Fixture("home.xml"), "bwm=0"));
    return fw;
}

TEST(FrameworkDocument, HomePageFieldsAndSections) {
    platform::LogCapture log;
    const auto fw = ReadHome();
    EXPECT_EQ(fw->url, "bwm=0"); // the document says "other"
    EXPECT_EQ(fw->item_id, "root");
    EXPECT_EQ(fw->view, bw_framework_view::C);
    EXPECT_EQ(fw->interfaz, bw_framework_interfaz::browser);
    EXPECT_EQ(fw->edicion, bw_edicion::FULL);
    EXPECT_TRUE(fw->additemmenu); // "TRUE"
    EXPECT_EQ(fw->additemto, bw_additemto::online_community);
    EXPECT_FLOAT_EQ(fw->view_compact_imgwidth, 1.5f);
    EXPECT_FLOAT_EQ(fw->view_compact_mrg, -3.f);
    // The page keeps the whole reply text. Fixture opens files in binary mode, so no newline
    // translation can make the two sides differ.
    EXPECT_EQ(fw->xml_serverresponse, Fixture("home.xml"));
    ASSERT_EQ(fw->divs.size(), 2u);
    EXPECT_EQ(fw->divs[0]->style, bw_div_style::grid);
    EXPECT_EQ(fw->divs[1]->style, bw_div_style::tabtree);
    EXPECT_EQ(fw->divs[1]->grow, "bwm=0_page2");
    EXPECT_EQ(fw->divs[0]->onclick, "bwm=more");
    EXPECT_NE(fw->divs[0]->title->FullMsg().find("Home"), std::string::npos);
    EXPECT_EQ(fw->divs[0]->identity.text(), std::to_string(fw->divs[0]->identity.number()));
    EXPECT_NE(fw->divs[0]->identity.number(), fw->divs[1]->identity.number());
}

TEST(FrameworkDocument, ItemsOfEachKind) {
    const auto fw = ReadHome();
    const auto& items = fw->divs[0]->items;
    ASSERT_EQ(items.size(), 3u);
    struct Row {
        std::size_t i;
        bw_item_tipo tipo;
        const char* id;
        int tab;
        bw_item_disponibilidad disp;
        bw_edicion edicion;
    };
    const Row rows[] = {
        {0, bw_item_tipo::G, "10", 1, bw_item_disponibilidad::PU, bw_edicion::NO}, // no tipo element
        {1, bw_item_tipo::F, "11", -2, bw_item_disponibilidad::PR, bw_edicion::FULL},
        {2, bw_item_tipo::A, "12", 0, bw_item_disponibilidad::PU, bw_edicion::NO},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(items[r.i]->tipo, r.tipo);
        EXPECT_EQ(items[r.i]->id, r.id);
        EXPECT_EQ(items[r.i]->tab, r.tab);
        EXPECT_EQ(items[r.i]->disponibilidad, r.disp);
        EXPECT_EQ(items[r.i]->edicion, r.edicion);
    }
    EXPECT_EQ(items[1]->xml.xml_id, "self");
    // The constructor and the reader disagree on purpose here: row 0, which has no tipo element,
    // reads as G, so a missing element must not simply leave the constructor's F in place.
    EXPECT_EQ(bw_item().tipo, bw_item_tipo::F); // a new item is a composition
}

TEST(FrameworkDocument, CustomParamsKeepEmptyEntriesUntrimmed) {
    const auto fw = ReadHome();
    const auto& div = *fw->divs[0];
    // Entries are split without trimming and compared whole, so the leading blank makes "
    // community_menu" a different parameter from "community_menu". Trimming in the reader would
    // turn the next check around.
    EXPECT_EQ(div.custom_params, (std::vector<std::string>{"x", "", " community_menu"}));
    EXPECT_FALSE(div.ContainsCustomParam("community_menu"));
    EXPECT_TRUE(div.ContainsCustomParam(""));
    EXPECT_TRUE(fw->divs[1]->custom_params.empty());
}

TEST(FrameworkDocument, AlbumPoints) {
    // The capture has to exist before ReadHome, because the warning counted at the end is logged
    // while the page is being read.
    platform::LogCapture log;
    const auto fw = ReadHome();
    const auto& g = fw->divs[1]->group_img;
    EXPECT_EQ(g.id, "pic7");
    ASSERT_EQ(g.points.size(), 2u); // the trailing "|" adds no point
    EXPECT_FLOAT_EQ(g.points[1].pos[0], 0.75f);
    EXPECT_EQ(g.points[1].identificador, "abc");
    // "0.1,0.2" has two fields: skipped with a warning, the rest read.
    const auto& item = *fw->divs[0]->items[1];
    ASSERT_EQ(item.group_img.points.size(), 1u);
    EXPECT_EQ(item.group_img.points[0].identificador, "z");
    // A single warning for the whole page: the short point causes it, while the trailing bar in
    // the other section's text passes silently.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "album point skipped"), 1);
}

TEST(FrameworkDocument, UnreadableDocumentsGiveNoPageAndOneError) {
    const struct {
        const char* file;
        const char* names;
    } rows[] = {
        {"bad_not_xml.xml", "not XML"},  {"bad_no_divs.xml", "<divs>"},
        {"bad_base64.xml", "<onclick>"}, {"bad_enum.xml", "<style>"},
        {"bad_integer.xml", "<tab>"},    {"bad_number.xml", "<view_compact_mrg>"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        platform::LogCapture log;
        bw_framework fw;
        EXPECT_FALSE(fw.deserialize(Fixture(r.file), "bwm=0"));
        // Together the two counts ask for one error that also names the offending element, so a
        // reader that reported the same failure again on its way out would fail here.
        EXPECT_EQ(log.count(platform::LogLevel::Error, ""), 1);
        EXPECT_EQ(log.count(platform::LogLevel::Error, r.names), 1);
    }
}

// Sets only four fields. The rest stay as the constructor left them, so the golden text below also
// pins those defaults.
bw_item SampleItem() {
    bw_item item;
    item.id = "42";
    item.tipo = bw_item_tipo::A;
    item.tab = -3;
    item.onclick = "bwg=42";
    return item;
}

TEST(ItemDocument, GoldenText) {
    // Element order, indentation and the final newline all count. Values are written as Base64,
    // even the numeric tab, and an unset text still gets an empty element instead of being left
    // out.
    const std::string golden =
        "<item>\n"
        "  <id>NDI=</id>\n  <alias></alias>\n  <parent_id></parent_id>\n  <orden></orden>\n  "
        "<users_id></users_id>\n"
        "  <title></title>\n  <desc></desc>\n  <tags></tags>\n  <onloadmsg></onloadmsg>\n  "
        "<xml_id></xml_id>\n  <img_id></img_id>\n"
        "  <onclick>YndnPTQy</onclick>\n  <tipo>QQ==</tipo>\n  <disponibilidad>UFU=</disponibilidad>\n"
        "  <view>TQ==</view>\n  <version></version>\n  <datemodified></datemodified>\n"
        "  <style>dW5kZWZpbmVk</style>\n  <edicion>Tk8=</edicion>\n  <tab>LTM=</tab>\n"
        "  <group_img_id></group_img_id>\n  <group_img_points></group_img_points>\n</item>\n";
    EXPECT_EQ(SampleItem().Serialize(), golden);
}

TEST(ItemDocument, ReadsBackWhatItWrites) {
    bw_item item = SampleItem();
    item.group_img.id = "p";
    item.group_img.points.push_back({{0.25f, 0.5f}, "12", {}});
    // The parsed document must outlive the read, since document_element returns only a handle into
    // it.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(item.Serialize().c_str()));
    bw_item back;
    ASSERT_TRUE(back.deserialize(doc.document_element()));
    // Comparing the two texts covers what Serialize writes; a field it leaves out would not be
    // noticed here.
    EXPECT_EQ(back.Serialize(), item.Serialize());
}

std::string Points(std::initializer_list<bw_group_img_point> pts) {
    bw_group_img g;
    g.points = pts;
    return g.SerializePoints();
}

TEST(AlbumPointsText, Table) {
    // A point with a coordinate of 0.01 is left out even if the other is 0.5, while 0.02 in both
    // is kept. In the last row the first point drops out and no bar is left in front of the
    // second; a third is written with seven digits.
    const struct {
        std::string got;
        const char* want;
    } rows[] = {
        {Points({}), ""},
        {Points({{{0.01f, 0.5f}, "a", {}}}), ""},
        {Points({{{0.02f, 0.02f}, "a", {}}}), "0.02,0.02,a"},
        {Points({{{0.25f, 0.5f}, "12", {}}, {{0.75f, 0.1f}, "abc", {}}}), "0.25,0.5,12|0.75,0.1,abc"},
        {Points({{{0.5f, 0.01f}, "x", {}}, {{1.f / 3.f, 0.5f}, "y", {}}}), "0.3333333,0.5,y"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.got, r.want);
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(AlbumPointsText, SameUnderAGermanLocale) {
    // The locale owns the facet and deletes it, so the bare new needs no delete. A locale built
    // from a facet has no name, and installing it need not change the C library's locale, which is
    // why setlocale follows.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // when installed; the C++ locale above always applies
    const std::string text = Points({{{0.25f, 0.5f}, "12", {}}, {{0.75f, 0.1f}, "abc", {}}});
    // Both locales are put back before the check, so neither a failure message nor a later test
    // runs with the decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(previous);
    EXPECT_EQ(text, "0.25,0.5,12|0.75,0.1,abc");
}

} // namespace
