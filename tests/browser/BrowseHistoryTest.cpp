// The back stack and the page cache of a browse history.
#include "browser/BwFramework.h"
#include "browser/BwHistory.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::BROWSER_lib;

// Every call makes a new object, so two pages of the same url can be told apart by pointer, which
// is how the tests below see whether a page was replaced.
std::shared_ptr<bw_framework> Page(const std::string& url) {
    auto fw = std::make_shared<bw_framework>();
    fw->url = url;
    return fw;
}

TEST(BrowseHistory, AddStepOfTheCurrentUrlReplacesItUnmarked) {
    bw_history h;
    h.AddStep(StepFrom(Page("a")));
    ASSERT_TRUE(h.GetStep(0)->donotdeletecache); // first step ever added
    h.AddStep(StepFrom(Page("a")));
    EXPECT_EQ(h.Count(), 1);
    EXPECT_FALSE(h.GetStep(0)->donotdeletecache);
}

TEST(BrowseHistory, ARefetchSpreadsOverEveryOccurrence) {
    bw_history h;
    // Both "a" steps start with page objects of their own. Step 0 is the newest, so the stack
    // reads a, b, a from either end, and the fresh page must reach 0 and 2 but not 1.
    for (const char* url : {"a", "b", "a"}) {
        auto step = StepFrom(Page(url));
        h.AddCachedStep(step);
        h.AddStep(StepFrom(step->fw));
    }
    ASSERT_EQ(h.Count(), 3);
    const auto fresh = Page("a");
    h.AddCachedStep(StepFrom(fresh));
    h.UpdateSteps(StepFrom(fresh));
    EXPECT_EQ(h.GetStep(0)->fw, fresh);
    EXPECT_EQ(h.GetStep(2)->fw, fresh);
    EXPECT_NE(h.GetStep(1)->fw, fresh);
    EXPECT_EQ(h.cachedsteps.at("a")->fw, fresh);
}

TEST(BrowseHistory, ResetConflictiveStepsKeepsTheCurrentAndTheRootPage) {
    bw_history h;
    for (const char* url : {"root", "mid", "top"})
        h.AddStep(StepFrom(Page(url)));
    h.AddCachedStep(StepFrom(Page("mid")));
    // The arguments match no url in use, and the clearing happens all the same. The middle step
    // stays on the stack and loses just its page; 0 is "top", the current one, and 2 is "root".
    h.ResetConflictiveSteps("any", "thing");
    EXPECT_NE(h.GetStep(0)->fw, nullptr);
    EXPECT_EQ(h.GetStep(1)->fw, nullptr);
    EXPECT_NE(h.GetStep(2)->fw, nullptr);
    EXPECT_TRUE(h.cachedsteps.empty());
}

TEST(BrowseHistory, LookupsAndTheirLogLines) {
    platform::LogCapture log;
    bw_history h;
    EXPECT_EQ(h.GetStep(0), nullptr);
    EXPECT_EQ(h.PrevStep(), nullptr);
    EXPECT_EQ(h.FindCachedStep("a"), nullptr);
    // Both lines come from FindCachedStep; GetStep and PrevStep return null on an empty history
    // without logging. The number at the end is the size of the cache.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Checking Cachedsteps [a]  0");
    EXPECT_EQ(log.lines()[1].text, " NOT FOUND ");

    log.clear();
    h.AddCachedStep(StepFrom(Page("a")));
    EXPECT_NE(h.FindCachedStep("a"), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Checking Cachedsteps [a]  1");
    EXPECT_EQ(log.lines()[1].text, "FOUND [a] in a");

    h.AddStep(StepFrom(Page("a")));
    h.AddStep(StepFrom(Page("b")));
    EXPECT_EQ(h.FindStep("a"), h.GetStep(1));
    // PrevStep removes the current step "b" and returns the one beneath, so the count drops from 2
    // to 1, whereas FindStep removes nothing.
    EXPECT_EQ(h.PrevStep()->url, "a");
    EXPECT_EQ(h.Count(), 1);
    h.ResetCache();
    EXPECT_TRUE(h.cachedsteps.empty());
    EXPECT_EQ(h.Count(), 1);
}

TEST(BrowseHistory, StepsShareTheirPage) {
    bw_history h;
    const auto fw = Page("a");
    h.AddCachedStep(StepFrom(fw));
    fw->ScrollV[1] = 240.f;
    EXPECT_FLOAT_EQ(h.cachedsteps.at("a")->fw->ScrollV[1], 240.f);
}

} // namespace
