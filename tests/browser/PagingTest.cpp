// Paging a section over the peer: one fetch per arrival of the section's end, the merge of the
// fetched items, failing and empty replies, and the scroll routine that waits for the content.
#include "BrowserFixture.h"

#include "platform/base/LogCapture.h"

namespace {
using atlas::test::runFrames;
using KES::BROWSER_lib::bw_div;

// A page of one grid section with items `first`..`last` and, when given, a next page.
std::string Section(const std::string& url, int first, int last, const std::string& grow) {
    const auto b = [](const std::string& s) { return KES::ENC_lib::UTF8ToBase64(s); };
    std::string xml = "<framework><url>" + b(url) + "</url><interfaz>" + b("browser") +
                      "</interfaz><divs><div><style>" + b("grid") + "</style>";
    if (!grow.empty()) xml += "<grow>" + b(grow) + "</grow>";
    xml += "<items>";
    for (int id = first; id <= last; ++id)
        xml += "<item><id>" + b(std::to_string(id)) + "</id><onclick>" + b("bwg=" + std::to_string(id)) +
               "</onclick></item>";
    return xml + "</items></div></divs></framework>";
}

class Paging : public atlas::test::BrowserFixture {
  protected:
    std::shared_ptr<bw_div> Home(const std::string& grow = "bwm=0_p2") {
        pages.page("bwm=0", Section("bwm=0", 1, 3, grow));
        browser->browse_home();
        EXPECT_TRUE(browseEnds());
        return browser->fw->divs.at(0);
    }
    int Fetches(const std::string& url) const {
        const auto list = pages.asked();
        return static_cast<int>(std::count(list.begin(), list.end(), url));
    }
    // Frames with the section's end in view, as the drawing reports it.
    bool Shown(const std::shared_ptr<bw_div>& div, int frames) {
        bool busy = false;
        for (int i = 0; i < frames; ++i) {
            busy = browser->PagingTrigger(div, true);
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return busy;
    }
};

TEST_F(Paging, TheEndInViewFetchesOnceAndTheItemsJoinTheSection) {
    pages.page("bwm=0_p2", Section("bwm=0_p2", 4, 5, ""));
    pages.delay("bwm=0_p2", std::chrono::milliseconds(150));
    const auto div = Home();
    EXPECT_FALSE(browser->PagingTrigger(div, true)); // starts the fetch
    EXPECT_TRUE(browser->PagingTrigger(div, true));  // the busy icon while it runs
    ASSERT_TRUE(runUntilReal([&] {
        browser->PagingTrigger(div, true);
        return !div->growing;
    }));
    EXPECT_EQ(Fetches("bwm=0_p2"), 1);
    ASSERT_EQ(div->items.size(), 5u);
    EXPECT_EQ(div->items[3]->id, "4");
    EXPECT_EQ(div->items[4]->id, "5");
    EXPECT_TRUE(div->grow.empty()); // the last page
    Shown(div, 5);
    EXPECT_EQ(Fetches("bwm=0_p2"), 1);
}

TEST_F(Paging, FailedAndEmptyRepliesDoNotHammerTheServer) {
    struct Row {
        const char* what;
        bool fails;
        bool noSection;
        int fetchesWhileShown; // fetches while the end stays in view
        bool growLeft;         // a next page is still offered
        const char* warned;
    };
    const Row rows[] = {
        {"failing fetch", true, false, 1, true, ""},
        {"reply without sections", false, true, 1, false, "has no section"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        platform::LogCapture log;
        const std::string next = std::string("bwm=next_") + (row.fails ? "f" : "e");
        if (row.fails)
            pages.fail(next);
        else
            pages.page(next, "<framework><url>" + KES::ENC_lib::UTF8ToBase64(next) +
                                 "</url><divs></divs></framework>");
        const auto div = Home(next);
        browser->PagingTrigger(div, true);
        ASSERT_TRUE(runUntilReal([&] { return !div->growing; }));
        Shown(div, 30);
        EXPECT_EQ(Fetches(next), row.fetchesWhileShown);
        EXPECT_FALSE(div->growing); // no busy icon left for ever
        EXPECT_EQ(div->items.size(), 3u);
        EXPECT_EQ(!div->grow.empty(), row.growLeft);
        if (*row.warned) {
            EXPECT_EQ(log.count(platform::LogLevel::Warning, row.warned), 1);
        }
        // Scrolled away and back: a failing section asks once more.
        browser->PagingTrigger(div, false);
        browser->PagingTrigger(div, true);
        runUntilReal([&] { return !div->growing; });
        EXPECT_EQ(Fetches(next), row.fetchesWhileShown + (row.growLeft ? 1 : 0));
        browser->fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
        browser->historial.ResetCache();
    }
}

TEST_F(Paging, ScrollingGivesUpOnAPageThatCannotGrow) {
    Home("");
    platform::LogCapture log;
    const float target[2] = {0.f, 900.f};
    browser->SetScroll(target);
    int frames = 0;
    while (browser->IsScrolling() && frames < 100) {
        browser->fw->ScrollV[1] = 120.f; // the drawing: the content ends there
        runFrames(1);
        ++frames;
    }
    EXPECT_FALSE(browser->IsScrolling());
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Scrolling to 900"), 10);
}

TEST_F(Paging, ScrollingEndsAtTheUsersHandAndAtANewPage) {
    Home("");
    const float target[2] = {0.f, 900.f};
    browser->SetScroll(target);
    browser->fw->ScrollV[1] = 0.f; // the drawing: the list is still at the top
    runFrames(2);
    EXPECT_TRUE(browser->IsScrolling());
    EXPECT_FLOAT_EQ(browser->DH_Browser.ScrollV2_searched.y, 900.f);
    browser->TouchList();
    runFrames(2);
    EXPECT_FALSE(browser->IsScrolling());
    // A page that is reached keeps its place at once; a new page ends the old routine.
    browser->SetScroll(target);
    browser->fw->ScrollV[1] = 0.f;
    pages.page("bwm=b", Section("bwm=b", 1, 1, ""));
    browser->browserurl("bwm=b");
    ASSERT_TRUE(browseEnds());
    runFrames(2);
    EXPECT_FALSE(browser->IsScrolling());
}

} // namespace
