// Moving and deleting items on server pages: the parent choice and the way back, the refusals
// told to the user, and the delete of a whole section in one frame.
#include "BrowserFixture.h"

#include "peer/DecodedRequest.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using atlas::peer::PeerReply;
using atlas::peer::ReplyBuilder;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// Builds the reply for one grid page, with each text value in Base64. The page's own item id is
// fixed at 77, so choosing a parent for the first card leads to "bwtm=1,77": the card's id, then
// the page's. Each card's click reads "moveitem=9,<id>", which makes the second card of a parent
// page mean "move item 9 under 2".
std::string Page(const std::string& url, const std::string& additemto, int items) {
    const auto b = [](const std::string& s) { return KES::ENC_lib::UTF8ToBase64(s); };
    std::string xml = "<framework><url>" + b(url) + "</url><item_id>" + b("77") + "</item_id><interfaz>" +
                      b("browser") + "</interfaz><additemto>" + b(additemto) +
                      "</additemto><divs><div><style>" + b("grid") + "</style><items>";
    for (int id = 1; id <= items; ++id)
        xml += "<item><id>" + b(std::to_string(id)) + "</id><onclick>" +
               b("moveitem=9," + std::to_string(id)) + "</onclick></item>";
    return xml + "</items></div></divs></framework>";
}

class ItemMoveDelete : public atlas::test::BrowserFixture {
  protected:
    // The handler keeps the bare `status` pointer and runs later, when the request arrives, so
    // callers must pass text that outlives the test body, such as a string literal.
    void Answer(const char* instruction, const char* status) {
        server->router().on(instruction,
                            [status](const atlas::peer::DecodedRequest&, const atlas::peer::PeerRequest&) {
                                return PeerReply::of(ReplyBuilder::statusReply(status));
                            });
    }
    // Registers the page before browsing home, since the browse asks for it at once. A failed
    // ASSERT here leaves only this helper; the test that called it goes on.
    void Open(const std::string& additemto = "online", int items = 3) {
        pages.page("bwm=0", Page("bwm=0", additemto, items));
        browser->browse_home();
        ASSERT_TRUE(browseEnds());
    }
    std::shared_ptr<KES::BROWSER_lib::bw_item> Item(std::size_t i) {
        return browser->fw->divs.at(0)->items.at(i);
    }
    // Gives an empty string when no message is on screen, so a comparison with a status can be
    // made without a null check.
    std::string Flash() const { return flash->CurrentMsg ? flash->CurrentMsg->msg : std::string(); }
};

TEST_F(ItemMoveDelete, AMoveChoosesTheParentThenSendsAndReturnsToThePageItBeganOn) {
    for (const char* status : {"ItemMOVED", "ItemUNMOVED"}) {
        SCOPED_TRACE(status);
        Answer("MoveITEM", status);
        Open();
        browser->fw->ScrollV[1] = 250.f;
        pages.page("bwtm=1,77", Page("bwtm=1,77", "online", 2));
        // Counted before the parent page is opened, so the equality below shows that browsing to
        // "bwtm=1,77" added nothing to the history.
        const auto steps = browser->historial.Count();
        browser->PrepararMover(Item(0));
        EXPECT_EQ(browser->MoveITEM_returnurl, "bwm=0");
        ASSERT_TRUE(browseEnds());
        EXPECT_EQ(pages.asked().back(), "bwtm=1,77");
        EXPECT_EQ(browser->historial.Count(), steps) << "the parent choice is no history step";
        // Taken after the parent page has arrived, so exactly one more request stands for the
        // return to the starting page.
        const auto asked = pages.asked().size();
        browser->EvaluateClick(Item(1)); // "moveitem=9,2"
        // Waits for the new page request first and for the end of the browse second. The checks
        // below then look at the return to "bwm=0" and not at the fetch of the parent page, which
        // has already ended.
        ASSERT_TRUE(runUntilReal([&] { return pages.asked().size() == asked + 1; }));
        ASSERT_TRUE(browseEnds());
        const auto moves = server->router().decodedOf("MoveITEM");
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().value("id"), "9");
        EXPECT_EQ(moves.back().value("new_parent_id"), "2");
        EXPECT_EQ(pages.asked().back(), "bwm=0");
        const bool refused = std::string(status) == "ItemUNMOVED";
        // One comparison covers both passes: the refusal must be on screen for "ItemUNMOVED" and
        // must not be there for "ItemMOVED".
        EXPECT_EQ(Flash() == "ItemUNMOVED", refused);
        if (refused) {
            EXPECT_FLOAT_EQ(flash->CurrentMsg->duration, 60.f);
        }
    }
}

TEST_F(ItemMoveDelete, ADeleteIsLoggedSentAndAnAlbumWithChildrenStaysWithTheReasonShown) {
    for (const char* status : {"ItemDELETED", "ItemSTILLHASCHILD"}) {
        SCOPED_TRACE(status);
        Answer("DeleteITEM", status);
        Open();
        // A new capture in each pass keeps the count of "Deleting: 1" at one, although both passes
        // delete the same id.
        platform::LogCapture log;
        const auto asked = pages.asked().size();
        // Empties the queue after the page has opened, so whatever FindNext returns further down
        // was queued by this delete.
        flash->FH.Clear();
        browser->startRoutine(browser->DeleteITEM(Item(0), true));
        // No frame has run since startRoutine, so the routine must switch to the loading panel in
        // its first stretch, before it waits for the server.
        EXPECT_EQ(browser->interfaz, Interfaz::loading);
        ASSERT_TRUE(runUntilReal([&] { return pages.asked().size() == asked + 1; }));
        ASSERT_TRUE(browseEnds());
        EXPECT_EQ(log.count(platform::LogLevel::Warning, "Deleting: 1"), 1);
        EXPECT_EQ(server->router().decodedOf("DeleteITEM").back().value("id"), "1");
        EXPECT_EQ(pages.asked().back(), "bwm=0") << "the page is loaded again either way";
        const auto queued = flash->FH.FindNext();
        if (std::string(status) == "ItemSTILLHASCHILD") {
            ASSERT_TRUE(queued);
            EXPECT_EQ(queued->msg, "Child items should be removed before remove this one");
            EXPECT_EQ(queued->flashtype, flashtype::error);
            EXPECT_FLOAT_EQ(queued->duration, 10.f);
        } else {
            EXPECT_FALSE(queued);
        }
    }
}

TEST_F(ItemMoveDelete, ADeleteOnACommunityPageSendsNothingAndKeepsThePanel) {
    Open("online_community");
    browser->startRoutine(browser->DeleteITEM(Item(0), true));
    // The frames give an unwanted request time to go out; checking straight after the start would
    // prove little.
    atlas::test::runFrames(3);
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    EXPECT_TRUE(server->router().decodedOf("DeleteITEM").empty());
}

TEST_F(ItemMoveDelete, FullDeletionSendsOneRequestPerItemOfTheFirstSectionAtOnce) {
    Answer("DeleteITEM", "ItemDELETED");
    // Four items in the page's single section must give four delete requests, one for each id from
    // 1 to 4.
    Open("online", 4);
    const auto asked = pages.asked().size();
    browser->startRoutine(browser->FullDeletion());
    // Read before any frame runs, so the tasks have to be registered by the time startRoutine
    // returns.
    EXPECT_EQ(KES::GV::get().TASKS.MultiTASKS_index > 0, true);
    ASSERT_TRUE(runUntilReal([&] { return server->router().decodedOf("DeleteITEM").size() == 4; }));
    // Further frames after the fourth request leave room for a reload to show, which gives the
    // unchanged page count below its meaning.
    atlas::test::runFrames(5);
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    EXPECT_EQ(pages.asked().size(), asked) << "nothing reloads the page";
}

} // namespace
