// Reorder mode on a grid card: the press on another card puts the chosen item at its place, on
// the server for server pages (the page is then loaded again, even after a refusal), in the
// stored list for the local creations, and not at all elsewhere; reorder mode ends every time.
#include "BrowserFixture.h"

#include "peer/DecodedRequest.h"
#include "platform/base/LogCapture.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

using atlas::peer::PeerReply;
using atlas::peer::ReplyBuilder;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// The three items carry the ids 1, 2, 3 and the order values 10, 20, 30. Keeping the two apart
// lets a test tell whether a request took the pressed card's order value (30), its id (3) or its
// index (2).
std::string Page(const std::string& additemto) {
    const auto b = [](const std::string& s) { return KES::ENC_lib::UTF8ToBase64(s); };
    std::string xml = "<framework><url>" + b("bwm=0") + "</url><interfaz>" + b("browser") +
                      "</interfaz><additemto>" + b(additemto) + "</additemto><divs><div><style>" + b("grid") +
                      "</style><items>";
    for (int id = 1; id <= 3; ++id)
        xml += "<item><id>" + b(std::to_string(id)) + "</id><orden>" + b(std::to_string(10 * id)) +
               "</orden></item>";
    return xml + "</items></div></divs></framework>";
}

class ItemReorder : public atlas::test::BrowserFixture {
  protected:
    // Loads the page and then enters reorder mode by setting the two fields directly, with the
    // first card as the chosen one. `items` holds its own shared pointers, so the cards stay
    // usable after a reload has replaced the page they came from.
    void Open(const std::string& additemto) {
        pages.page("bwm=0", Page(additemto));
        browser->browse_home();
        ASSERT_TRUE(browseEnds());
        items = browser->fw->divs.at(0)->items;
        browser->show_swap_indicator = true;
        browser->item_to_swap = items[0];
    }
    // The status pointer is captured as it is and read when the request arrives, so it has to
    // outlive this call; the callers pass string literals.
    void Answer(const char* status) {
        server->router().on("SwapITEM",
                            [status](const atlas::peer::DecodedRequest&, const atlas::peer::PeerRequest&) {
                                return PeerReply::of(ReplyBuilder::statusReply(status));
                            });
    }
    void PressOnServerPage(const char* status);
    std::vector<std::shared_ptr<KES::BROWSER_lib::bw_item>> items;
};

// The press on the third card with the first one chosen, answered with `status`.
void ItemReorder::PressOnServerPage(const char* status) {
    Answer(status);
    platform::LogCapture log;
    // The caller runs this twice on one server, so the number of earlier requests is noted and the
    // check below asks for exactly one more.
    const auto sentBefore = server->router().decodedOf("SwapITEM").size();
    Open("online");
    const auto askedBefore = pages.asked().size();
    // The chosen card supplies the id and the pressed card supplies the place: item 1 pressed onto
    // item 3 is sent as id "1" with new_orden "30".
    browser->CardPressed(items[2], browser->fw->divs[0]);
    EXPECT_EQ(browser->interfaz, Interfaz::loading);
    // Waits for the repeated page request and for reorder mode to end together, so the result does
    // not depend on which of the two happens first.
    ASSERT_TRUE(runUntilReal(
        [&] { return pages.asked().size() == askedBefore + 1 && !browser->show_swap_indicator; }));
    ASSERT_TRUE(browseEnds());
    const auto sent = server->router().decodedOf("SwapITEM");
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back().value("id"), "1");
    EXPECT_EQ(sent.back().value("new_orden"), "30");
    EXPECT_EQ(pages.asked().back(), "bwm=0") << "the page is asked for again, not taken from memory";
    // The bool counts as 1 or 0, so a refusal must log exactly one error and an accepted swap
    // none.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "ItemUNSWAPED"), std::string(status) == "ItemUNSWAPED");
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
}

TEST_F(ItemReorder, OnServerPagesTheRequestGoesOutAndThePageIsLoadedAgainWhateverTheAnswer) {
    for (const char* status : {"ItemSWAPED", "ItemUNSWAPED"}) {
        SCOPED_TRACE(status);
        PressOnServerPage(status);
    }
}

TEST_F(ItemReorder, APressOnTheChosenItemLeavesReorderModeAndCommunityPagesSendNothing) {
    Answer("ItemSWAPED");
    Open("online");
    browser->CardPressed(items[0], browser->fw->divs[0]);
    EXPECT_FALSE(browser->show_swap_indicator);
    // The press on the chosen card has just ended reorder mode, so it is switched on again for the
    // community case.
    browser->show_swap_indicator = true;
    // Changes the kind of the page already loaded instead of opening another one, which is why the
    // count of page requests at the end is still 1, the load made by Open.
    browser->fw->additemto = KES::BROWSER_lib::bw_additemto::online_community;
    browser->CardPressed(items[1], browser->fw->divs[0]);
    // Leaves a few frames for a request to go out before the checks that nothing was sent.
    atlas::test::runFrames(5);
    EXPECT_FALSE(browser->show_swap_indicator);
    EXPECT_EQ(browser->interfaz, Interfaz::browser) << "the list does not wait for a reply that never comes";
    EXPECT_TRUE(server->router().decodedOf("SwapITEM").empty());
    EXPECT_EQ(pages.asked().size(), 1u);
}

TEST_F(ItemReorder, AmongLocalCreationsTheStoredListChangesAndTheCreationsShowAgain) {
    auto& settings = platform::SettingsStore::instance();
    // The stored ids match the ids of the page's cards, because the press on a card is carried out
    // on this list by id.
    settings.setString("creations", "1,2,3");
    Open("offline");
    browser->CardPressed(items[2], browser->fw->divs[0]);
    // The pressed card's order value, 30, is taken as the place. Taking out 1 leaves "2,3", 30
    // lies past its end, and 1 is put last, giving "2,3,1". No frame runs before the check, so the
    // local change must be complete when CardPressed returns.
    EXPECT_EQ(settings.getString("creations"), "2,3,1") << "a place past the end is the end";
    EXPECT_EQ(browser->interfaz, Interfaz::offline_creations);
    EXPECT_FALSE(browser->show_swap_indicator);
    EXPECT_TRUE(server->router().decodedOf("SwapITEM").empty());
}

TEST_F(ItemReorder, ALocalCreationMovesToThePlaceGivenCountedWithoutIt) {
    struct Row {
        const char* id;
        const char* place;
        const char* after;
    };
    // The place is an index into the list after the id has been taken out. For "a" to 2, "a,b,c"
    // becomes "b,c", and index 2 is its end, giving "b,c,a". For "b" to 9, "a,c" has no such
    // index, so "b" goes last, giving "a,c,b".
    const Row rows[] = {
        {"a", "2", "b,c,a"}, {"c", "0", "c,a,b"},
        {"b", "9", "a,c,b"}, {"a", "x", "a,b,c"}, // no number: unchanged
        {"z", "0", "a,b,c"},                      // not stored: unchanged
    };
    auto& settings = platform::SettingsStore::instance();
    for (const auto& row : rows) {
        // Written again for each row, so that no row starts from the order the previous one left.
        settings.setString("creations", "a,b,c");
        hotcomp->SwapIds(row.id, row.place);
        EXPECT_EQ(settings.getString("creations"), row.after) << row.id << " to " << row.place;
    }
}

} // namespace
