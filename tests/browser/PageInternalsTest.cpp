// Page preparation: the task items of every heading, caption, thumbnail and document, the
// resources asked of the peer, the built-in picture, and what the offline edition drops.
#include "BrowserFixture.h"

#include "core/MultiTASK.h"
#include "platform/base/LogCapture.h"

#include <set>

namespace {
using atlas::test::runFrames;
using KES::BROWSER_lib::bw_div;
using KES::BROWSER_lib::bw_framework;
using KES::BROWSER_lib::bw_item;
using KES::BROWSER_lib::bw_item_tipo;

std::shared_ptr<bw_item> Item(const std::string& id, const std::string& img_id, const std::string& xml_id,
                              bw_item_tipo tipo = bw_item_tipo::F, const std::string& onclick = "") {
    auto item = std::make_shared<bw_item>();
    item->id = id;
    item->img.img_id = img_id;
    item->xml.xml_id = xml_id;
    item->tipo = tipo;
    item->onclick = onclick;
    return item;
}

class PageInternals : public atlas::test::BrowserFixture {
  protected:
    // Puts the sections on screen without a fetch, then prepares them. The page must be set first,
    // because GetInternals receives only the task and takes the sections from `browser->fw`. The
    // task is kept in jobs() and also returned, so a test can read its items.
    std::shared_ptr<KES::TASK_lib::MultiTASK> Prepare(std::vector<std::shared_ptr<bw_div>> divs) {
        auto page = std::make_shared<bw_framework>();
        page->divs = std::move(divs);
        browser->fw = page;
        auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("page");
        jobs().push_back(MT);
        browser->GetInternals(MT);
        return MT;
    }
    // Writes each task item as its ID, followed by "=" and the resource it wants if it has one.
    // Empty slots are skipped, and the set makes the comparison independent of the order in which
    // the items were added.
    static std::set<std::string> TaskIds(const KES::TASK_lib::MultiTASK& MT) {
        std::set<std::string> ids;
        for (const auto& TI : MT.tasks)
            if (TI) ids.insert(TI->ID() + (TI->ITEM_ID.empty() ? "" : "=" + TI->ITEM_ID));
        return ids;
    }
};

TEST_F(PageInternals, TaskItemsResourcesAndLogLines) {
    struct Row {
        std::string id, img_id, xml_id;
        std::vector<std::string> items; // task items beyond the caption and description
        std::vector<std::string> asked; // resources the peer is asked for
        bool waits2img = false;
        std::string logged = ""; // an error line the preparation writes
    };
    // An id of "self" turns into a resource named after the item, so item 71 asks for
    // "ITEM#71_img" and "ITEM#71_xml". Another picture id is asked for under its own name with the
    // outer spaces removed, as with " T_HEART ". "self_offline" and "pimg:logo128" ask the peer
    // for nothing, and neither does the scene id "other".
    const Row rows[] = {
        {"71",
         "self",
         "self",
         {"_img=ITEM#71_img", "_xml=ITEM#71_xml"},
         {"ITEM#71_img", "ITEM#71_xml"},
         true},
        {"72", "", "self", {"_xml=ITEM#72_xml"}, {"ITEM#72_xml"}, false, "pimg:logo128self"},
        {"73", " self_offline ", "", {}, {}, false, "SELF OFFLINE"},
        {"74", " T_HEART ", "other", {"_img=T_HEART"}, {"T_HEART"}, true},
        {"75", "pimg:logo128", "", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("img_id \"" + row.img_id + "\", xml_id \"" + row.xml_id + "\"");
        platform::LogCapture log;
        auto div = std::make_shared<bw_div>();
        auto item = Item(row.id, row.img_id, row.xml_id);
        div->items = {item};
        const auto MT = Prepare({div});
        // The names of the caption and description tasks begin with the identity of their section
        // or item, so the expected names are built from the objects themselves.
        const std::string n = div->identity.text(), m = item->identity.text();
        std::set<std::string> expected = {n + "_titulo", n + "_desc", m + "_titulo", m + "_desc"};
        for (const auto& extra : row.items)
            expected.insert(m + extra);
        // Comparing whole sets also catches a task that should not be there, not just a missing
        // one.
        EXPECT_EQ(TaskIds(*MT), expected);
        EXPECT_EQ(item->waiting2img, row.waits2img);
        if (!row.logged.empty()) {
            EXPECT_EQ(log.count(platform::LogLevel::Error, row.logged), 1);
        }
        // An item without a picture id is given the built-in picture, and the replacement is
        // written into the item itself.
        if (row.img_id.empty()) {
            EXPECT_EQ(item->img.img_id, "pimg:logo128");
        }
        for (const auto& id : row.asked)
            EXPECT_TRUE(runUntil([&] { return server->timesAsked(id) > 0; }, 200)) << id;
        // Extra frames after the wanted resources were asked for, so that an unwanted request has
        // time to reach the peer before it is ruled out.
        runFrames(5);
        const std::vector<std::string> others = {"ITEM#" + row.id + "_img", "ITEM#" + row.id + "_xml"};
        for (const auto& id : others) {
            const bool wanted = std::find(row.asked.begin(), row.asked.end(), id) != row.asked.end();
            if (!wanted) {
                EXPECT_EQ(server->timesAsked(id), 0) << id;
            }
        }
        // Takes away this row's page and tasks, so that they cannot ask for anything during the
        // next row.
        browser->fw = std::make_shared<bw_framework>();
        jobs().clear();
    }
}

TEST_F(PageInternals, OfflineDropsWhatLeadsNowhere) {
    auto& off = KES::GV::get().OFFMODE;
    off.offline = true;
    // Being a key in this map is what makes an address reachable offline; "bwg=gone" and
    // "bwa=gone" are left out on purpose.
    off.PairsUrlFW["bwg=kept"] = "";
    auto albums = std::make_shared<bw_div>();
    // Neither item can be reached, so the section loses both and is then dropped itself, leaving
    // two of the three sections.
    albums->items = {Item("1", "", "", bw_item_tipo::G, "bwg=gone"),
                     Item("2", "", "", bw_item_tipo::A, "bwa=gone")};
    auto mixed = std::make_shared<bw_div>();
    auto composition = Item("3", "", "", bw_item_tipo::F, "lex=3");
    // Here only the album goes. The composition stays although its "lex=3" is not in the map
    // either, so the lookup does not decide about it, and its presence keeps the section.
    mixed->items = {Item("4", "", "", bw_item_tipo::G, "bwg=gone"), composition};
    auto reachable = std::make_shared<bw_div>();
    auto album = Item("5", "", "", bw_item_tipo::G, "bwg=kept");
    reachable->items = {album};
    platform::LogCapture log;
    Prepare({albums, mixed, reachable});
    ASSERT_EQ(browser->fw->divs.size(), 2u);
    EXPECT_EQ(browser->fw->divs[0], mixed);
    EXPECT_EQ(mixed->items, (std::vector<std::shared_ptr<bw_item>>{composition}));
    EXPECT_EQ(browser->fw->divs[1], reachable);
    EXPECT_EQ(reachable->items.size(), 1u);
    // Items 1 and 4 both point to "bwg=gone", which gives two lines; item 2 is reported under its
    // own address.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "URL not found in OFFLINETREE  bwg=gone"), 2);
    EXPECT_TRUE(log.contains("URL FOUND found in OFFLINETREE   bwg=kept"));
    // One line for each of the five items, including those that are kept.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "div.items[i].tipo "), 5);
}

} // namespace

namespace {

TEST_F(PageInternals, AlbumPointsLinkTheFetchedItems) {
    auto page = std::make_shared<bw_framework>();
    auto div = std::make_shared<bw_div>();
    auto byId = Item("1", "", ""), byAlias = Item("2", "", ""), fresh = Item("3", "", "");
    byAlias->alias = "heart";
    div->items = {byId, byAlias, fresh};
    page->divs = {div};
    GUI_BROWSER::browseurl_prams bup;
    bup.createitem_data = std::make_shared<bw_item>();
    // A reference into the data handed to the merge, so the point added by the call can be seen
    // here afterwards.
    auto& points = bup.createitem_data->group_img.points;
    points.resize(2);
    points[0].identificador = "1";
    points[1].identificador = "heart";
    const auto onScreen = browser->fw;
    browser->Fusionar_FW_on_CreateItem_for_GroupImg(page, bup);
    // The first point finds its item by id and the second by alias. Item 3 matches no point, so it
    // gets a new one named after its id, with its first coordinate at 0, and two points become
    // three.
    ASSERT_EQ(points.size(), 3u);
    // The points do not own their items: linked_item has to be locked to reach one, and it is the
    // fetched section that keeps them alive.
    EXPECT_EQ(points[0].linked_item.lock(), byId);
    EXPECT_EQ(points[1].linked_item.lock(), byAlias);
    EXPECT_EQ(points[2].identificador, "3");
    EXPECT_EQ(points[2].linked_item.lock(), fresh);
    EXPECT_FLOAT_EQ(points[2].pos[0], 0.f);
    // The fetched page serves only as a source of items; the page on screen must stay the same
    // object.
    EXPECT_EQ(browser->fw, onScreen);
}

} // namespace
