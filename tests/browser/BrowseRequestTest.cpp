// Browse requests over the loopback peer: the caches, forced fetches, the back stack, stale
// and failed fetches, and the offline pack.
#include "BrowserFixture.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "platform/base/LogCapture.h"

namespace {
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// Waits as the start-up sequence does for the panel to leave `loading`.
platform::Routine WaitForThePanel(GUI_BROWSER* browser, bool* ended) {
    // Looks once per frame and reports through a pointer, so the caller's flag has to outlive the
    // routine.
    while (browser->interfaz == Interfaz::loading)
        co_await platform::wait::NextFrame{};
    *ended = true;
}

class BrowseRequest : public atlas::test::BrowserFixture {
  protected:
    // The base SetUp comes first because overLoopback takes its request handler from the server
    // prepared there.
    void SetUp() override {
        BrowserFixture::SetUp();
        overLoopback();
    }
    std::vector<std::string> asked() const { return pages.asked(); }
};

TEST_F(BrowseRequest, HomeIsFetchedOnceThenServedFromThePanel) {
    // The document names itself "other", but the page must end up under the url that was asked
    // for; otherwise the cache and the history would file it under a name nobody browses.
    pages.page("bwm=0", Framework("other"));
    browser->browse_home();
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(asked(), std::vector<std::string>{"bwm=0"});
    EXPECT_EQ(browser->fw->url, "bwm=0");
    EXPECT_EQ(browser->fw->divs.size(), 1u);
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    ASSERT_EQ(browser->historial.Count(), 1);
    EXPECT_TRUE(browser->historial.GetStep(0)->donotdeletecache);
    EXPECT_EQ(browser->historial.GetStep(0)->fw, browser->fw);
    EXPECT_EQ(browser->historial.cachedsteps.at("bwm=0")->fw, browser->fw);

    platform::LogCapture log;
    browser->browse_home();
    // A few frames in which an unwanted request could start. The single log line and the unchanged
    // number of requests show that none did.
    atlas::test::runFrames(3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "browserurlbwm=0");
    EXPECT_EQ(asked().size(), 1u);
}

TEST_F(BrowseRequest, AForcedBrowseReplacesEveryOccurrenceOfItsUrl) {
    pages.page("bwm=0", Framework("bwm=0"));
    pages.page("bwm=a", Framework("bwm=a"));
    for (const char* url : {"bwm=0", "bwm=a", "bwm=0"}) {
        browser->browserurl(url);
        ASSERT_TRUE(browseEnds());
    }
    EXPECT_EQ(asked().size(), 2u); // the second home came from the cache
    ASSERT_EQ(browser->historial.Count(), 3);
    // Holding the old page keeps its memory in use, so the new one can't get the same address and
    // pass for it in the comparison below.
    const auto old = browser->fw;
    GUI_BROWSER::browseurl_prams bup;
    bup.url = "bwm=0";
    // Without this the url would be answered from the cache, as the third browse of the loop was.
    bup.forzar = true;
    browser->browserurl(bup);
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_NE(browser->fw, old);
    EXPECT_EQ(browser->historial.GetStep(0)->fw, browser->fw);
    EXPECT_EQ(browser->historial.GetStep(2)->fw, browser->fw);
    EXPECT_EQ(browser->historial.cachedsteps.at("bwm=0")->fw, browser->fw);
}

TEST_F(BrowseRequest, GoingBackRestoresTheCachedPageAndItsScroll) {
    pages.page("bwm=0", Framework("bwm=0"));
    pages.page("bwm=a", Framework("bwm=a"));
    browser->browse_home();
    ASSERT_TRUE(browseEnds());
    const auto home = browser->fw;
    home->ScrollV[1] = 240.f; // as the drawing writes it
    browser->browserurl("bwm=a");
    ASSERT_TRUE(browseEnds());
    // Takes "bwm=a" off the stack first, so "bwm=0" is already the current step when it is browsed
    // again.
    const auto step = browser->historial.PrevStep();
    GUI_BROWSER::browseurl_prams bup;
    bup.url = step->url;
    browser->browserurl(bup);
    // No wait is needed: a cached page is current by the time browserurl returns. It is the same
    // object as before, and that is why its scroll is still there.
    EXPECT_EQ(browser->fw, home);
    EXPECT_FLOAT_EQ(browser->fw->ScrollV[1], 240.f);
    EXPECT_EQ(asked().size(), 2u);
}

TEST_F(BrowseRequest, MyItemsNameTheSignedInUser) {
    // The id given here is the 7 in the expected "bwu=7,0".
    KES::GV::get().USER.Login("7", "s3ss", "ana", "pw");
    pages.page("bwu=7,0", Framework("mine"));
    browser->browse_myitems();
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(asked(), std::vector<std::string>{"bwu=7,0"});
}

TEST_F(BrowseRequest, OnlyTheNewestBrowseMakesItsPageCurrent) {
    pages.page("bwm=slow", Framework("bwm=slow"));
    // Long enough for the second browse to finish while this reply is still held back.
    pages.delay("bwm=slow", std::chrono::milliseconds(800));
    pages.page("bwm=fast", Framework("bwm=fast"));
    platform::LogCapture log;
    browser->browserurl("bwm=slow");
    // The slow request must have reached the peer before the second browse starts, or there would
    // be no late reply to drop.
    ASSERT_TRUE(runUntilReal([&] { return asked().size() == 1; }));
    browser->browserurl("bwm=fast");
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(browser->fw->url, "bwm=fast");
    // Waits until the late page has come and been turned away. Without this wait the checks below
    // could pass simply because the reply was still on its way.
    ASSERT_TRUE(runUntilReal([&] { return log.contains("dropped the page of bwm=slow"); }));
    EXPECT_EQ(browser->fw->url, "bwm=fast");
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    EXPECT_EQ(browser->historial.FindStep("bwm=slow"), nullptr);
}

TEST_F(BrowseRequest, AFailedBrowseLeavesLoadingAndKeepsThePage) {
    const auto startup = browser->fw;
    struct Row {
        const char* name;
        const char* report;
        std::function<void(atlas::peer::BrowsePages&)> serve;
    } rows[] = {
        {"failing status", "DataBaseERROR", [](atlas::peer::BrowsePages& p) { p.fail("bwm=0"); }},
        {"no divs", "<divs> is missing",
         [](atlas::peer::BrowsePages& p) { p.page("bwm=0", Framework("bwm=0", "browser", false)); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.serve(pages);
        // Set by hand so that the panel counts as loading from the outset; the waiting routine
        // ends only if the failed browse resets it.
        browser->interfaz = Interfaz::loading; // as at start-up
        platform::LogCapture log;
        browser->browse_home();
        bool waitEnded = false;
        browser->startRoutine(WaitForThePanel(browser, &waitEnded));
        ASSERT_TRUE(runUntilReal([&] { return waitEnded; }));
        EXPECT_EQ(browser->interfaz, Interfaz::browser);
        EXPECT_EQ(browser->fw, startup);
        EXPECT_GE(log.count(platform::LogLevel::Error, r.report), 1); // the report stays the log line
    }
    // One request per row: the failure of the first row was not cached, so the second browse of
    // the same url went to the peer again.
    EXPECT_EQ(asked().size(), 2u);
}

TEST_F(BrowseRequest, APageAskingForLoadingGivesThePanelItsInterfaceBack) {
    pages.page("bwm=0", Framework("bwm=0", "loading"));
    browser->browse_home();
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(browser->fw->url, "bwm=0"); // current as written
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    // The page is shown but makes no step, so going back can never lead to a page that asks for
    // loading.
    EXPECT_EQ(browser->historial.Count(), 0);
}

TEST_F(BrowseRequest, APuzzlePageThatBuildsNoPuzzleShowsAsAListInsteadOfLoadingForGood) {
    pages.page("bwm=0", Framework("bwm=0", "puzzle"));
    platform::LogCapture log;
    browser->browse_home();
    // Returns false if the panel is still loading after the time limit, which is the hang this
    // test guards against.
    ASSERT_TRUE(browseEnds());
    EXPECT_TRUE(log.contains("GeneratePuzzleFromFramework  False   bwm=0"));
    EXPECT_EQ(browser->interfaz, Interfaz::puzzle);
    EXPECT_EQ(KES::GV::get().STAGEs.main.PUZZLE.puzzle_div, nullptr) << "no puzzle was built";
    // The panel keeps the interface the page asked for, but the controller must not enter the
    // puzzle step, as there is no puzzle_div to show in it.
    EXPECT_NE(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::puzzle);
}

} // namespace
