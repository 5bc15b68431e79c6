// The notice overlay: when a random request becomes the rating prompt, the ratings, the consent
// and the ad service's start-up, and the offline edition's notice with its loading bar.
#include "DialogFrames.h"

#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/LOADER_Script.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/base/RunConfig.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/AdService.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/UrlOpenerRecorder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

using Add = GUI_ADDS::AddType;
namespace T = KES::TRANS_lib;

// Stands in for the ad service and notes each start-up as text, so that the notice tests can see
// whether and how ads would begin. The fixture below installs it together with an app id and a
// store link. Notices are then opened by name or by a random request, answered with clicks, and
// judged by the current notice type, the settings store and the recorded calls. The consent tests
// also lend the overlay a local loader, which they take back before it goes out of scope.
class RecordingAds final : public platform::AdService {
  public:
    void initialize(std::string_view appId, bool testMode) override {
        // The view is copied into a string that can outlast the call. Test mode adds a suffix, so
        // a plain "app-7" also proves that test mode was off.
        calls.push_back(std::string(appId) + (testMode ? " test" : ""));
    }
    std::vector<std::string> calls;
};

class NoticeOverlay : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        Start();
        // Only a pointer to a member of this fixture is registered, which is why TearDown
        // withdraws it before the fixture is destroyed.
        platform::AdService::setCurrent(&ads);
        platform::RunConfig::set("ads_app_id", "app-7");
        platform::RunConfig::set("store_link", "https://store.example/atlas");
    }
    void TearDown() override {
        platform::AdService::setCurrent(nullptr);
        DialogFrames::TearDown();
    }
    // The conditions under which a random request may become the rating prompt.
    void RatingConditions() {
        platform::SystemInfo::setPlatform(platform::PlatformKind::Android);
        auto& user = KES::Pack::USER();
        // One composition against a minimum of 0 is enough, and three logins are enough to need no
        // waiting time; two are refused early on.
        user.CompCount = 1;
        user.CompCount_thissession = 1;
        user.LoginCount = 3;
        auto& gui = KES::Pack::GUIs();
        gui.show_InAppRating = true;
        gui.show_ADDS_MINCOMPS = 0;
    }
    // Whether any of `tries` random requests chose the rating prompt.
    bool ChosenAtRandom(int tries = 200) {
        // One random request may miss the prompt although it is allowed, so a refusal is believed
        // only after all tries. On success the notice stays open, and the caller has to close it
        // before asking again.
        for (int i = 0; i < tries; ++i) {
            notices->SelectAdd();
            if (notices->CurrentAddType == Add::Rating) return true;
        }
        return false;
    }

    RecordingAds ads;
};

TEST_F(NoticeOverlay, ARandomRequestBecomesTheRatingPromptOnlyWhenEveryConditionHolds) {
    // Each entry breaks a single condition, so a failure names the one that was not respected.
    const std::vector<std::pair<const char*, std::function<void()>>> unmet = {
        {"desktop", [] { platform::SystemInfo::setPlatform(platform::PlatformKind::LinuxDesktop); }},
        {"rated", [this] { notices->RATED = true; }},
        {"no composition this session", [] { KES::Pack::USER().CompCount_thissession = 0; }},
        {"rating off", [] { KES::Pack::GUIs().show_InAppRating = false; }},
        {"too few compositions", [] { KES::Pack::GUIs().show_ADDS_MINCOMPS = 5; }},
        {"first starts, early", [] { KES::Pack::USER().LoginCount = 2; }},
    };
    for (const auto& [why, undo] : unmet) {
        // Restores whatever the previous entry broke. RATED belongs to the overlay and not to the
        // shared settings, so it is reset separately on the next line.
        RatingConditions();
        notices->RATED = false;
        undo();
        EXPECT_FALSE(ChosenAtRandom()) << why;
        EXPECT_EQ(notices->CurrentAddType, Add::undefined) << why;
    }
    RatingConditions();
    notices->RATED = false;
    EXPECT_TRUE(ChosenAtRandom());
    // All conditions still hold after closing, and hardly any frame time has passed; only the time
    // since the last prompt can refuse the next one.
    notices->CloseADD();
    EXPECT_FALSE(ChosenAtRandom()) << "not twice within ten minutes";
}

TEST_F(NoticeOverlay, AfterTwentyMinutesTheFirstStartsMayBeAskedToo) {
    RatingConditions();
    KES::Pack::USER().LoginCount = 1;
    EXPECT_FALSE(ChosenAtRandom());
    // A single frame of 1300 seconds carries the clock past the limit of 20 minutes, which is 1200
    // seconds.
    platform::FrameClock::setFixedStep(1300);
    Frame();
    EXPECT_TRUE(ChosenAtRandom());
}

TEST_F(NoticeOverlay, ARandomRequestKeepsAnOpenNoticeAndResetsItsTime) {
    notices->SelectAdd(Add::Translate);
    Frames(10);
    // Shows that the time had really begun to run; otherwise the zero below would prove nothing.
    EXPECT_GT(notices->AddTime, 0);
    notices->SelectAdd();
    EXPECT_EQ(notices->CurrentAddType, Add::Translate);
    EXPECT_FLOAT_EQ(notices->AddTime, 0);
}

TEST_F(NoticeOverlay, LowRatingsCloseHighOnesThankAndOpenTheStore) {
    // Records the addresses the program asks to open, so the test can examine them.
    UrlOpenerRecorder opener;
    auto& store = platform::SettingsStore::instance();
    notices->SelectAdd(Add::Rating);
    Frames(2);
    Click("2");
    EXPECT_EQ(notices->CurrentAddType, Add::undefined);
    // A low rating is stored as "0" and not as the number clicked, while the high one below is
    // stored as it is.
    EXPECT_EQ(store.getString("RATED_str"), "0");
    EXPECT_TRUE(opener.calls().empty());
    // Asking for the prompt by name opens it even though a rating was given a moment ago.
    notices->SelectAdd(Add::Rating);
    Frames(2);
    Click("5");
    EXPECT_EQ(notices->CurrentAddType, Add::Rating);
    EXPECT_TRUE(notices->ShowAfterRating);
    EXPECT_EQ(store.getString("RATED_str"), "5");
    ASSERT_EQ(opener.calls().size(), 1u);
    EXPECT_EQ(opener.calls()[0].back(), "https://store.example/atlas");
}

TEST_F(NoticeOverlay, AnEmptyStoreLinkOpensNothing) {
    UrlOpenerRecorder opener;
    platform::RunConfig::set("store_link", std::nullopt);
    notices->SelectAdd(Add::Rating);
    Frames(2);
    Click("4");
    EXPECT_TRUE(opener.calls().empty());
    // The rating counts although there was no store page to open.
    EXPECT_TRUE(notices->RATED);
}

TEST_F(NoticeOverlay, TheConsentIgnoresOutsideClicksAndItsAnswerIsKept) {
    LOADER_Script loader;
    // The loader must allow ads, or accepting the consent would not reach the ad service.
    loader.ShowAdds = true;
    notices->LOADER_Script_ = &loader;
    notices->SelectAdd(Add::PrivacyPolicy);
    Frames(2);
    // Presses near a corner of the screen, away from the answers, to show that the consent stays
    // open.
    Play("move 20 20\nwait 2\nclick 20 20\n", {}, 3);
    EXPECT_EQ(notices->CurrentAddType, Add::PrivacyPolicy) << "only the answers close it";
    Click(T::GuiText(479));
    EXPECT_EQ(notices->CurrentAddType, Add::undefined);
    EXPECT_EQ(platform::SettingsStore::instance().getString("PrivacyPolicy"), "Y");
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"app-7"}));
    // The loader is a local variable and the overlay outlives it, so the pointer must not remain.
    notices->LOADER_Script_ = nullptr;
}

TEST_F(NoticeOverlay, TheStartUpAsksOnceThenFollowsTheStoredAnswer) {
    LOADER_Script loader;
    loader.ShowAdds = true;
    notices->LOADER_Script_ = &loader;
    platform::SystemInfo::setPlatform(platform::PlatformKind::Android);
    auto& store = platform::SettingsStore::instance();
    store.deleteKey("PrivacyPolicy");
    loader.AdsConsent();
    EXPECT_EQ(notices->CurrentAddType, Add::PrivacyPolicy);
    // Closed by hand without storing an answer. Otherwise the notice would still be open and the
    // next check could not tell whether it was asked again.
    notices->CloseADD();
    store.setString("PrivacyPolicy", "N");
    loader.AdsConsent();
    EXPECT_EQ(notices->CurrentAddType, Add::undefined);
    EXPECT_TRUE(ads.calls.empty());
    store.setString("PrivacyPolicy", "Y");
    loader.AdsConsent();
    EXPECT_EQ(ads.calls.size(), 1u);
    platform::SystemInfo::setPlatform(platform::PlatformKind::LinuxDesktop);
    // With the answer gone, the start-up would ask again on Android; here the desktop platform
    // alone prevents it.
    store.deleteKey("PrivacyPolicy");
    loader.AdsConsent();
    EXPECT_EQ(notices->CurrentAddType, Add::undefined) << "never asked on the desktop";
    notices->LOADER_Script_ = nullptr;
}

TEST_F(NoticeOverlay, WithoutAdsTheStartUpOnlyLogs) {
    platform::LogCapture log;
    // No loader is assigned in this test. The app id still appears in the log, but the ad service
    // is not started.
    notices->Initialize_Advertisement();
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Initialize_Advertisement: app-7"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "LOADER_Script.ShowAdds FALSE"), 1);
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(NoticeOverlay, TheOfflineNoticeShowsTheLoadingBarOnlyWhileACompositionLoads) {
    const auto bars = [this] {
        int n = 0;
        // The comparison yields 0 or 1, so the sum counts the buttons in one of the bar's styles.
        for (const auto& r : LastPass().controls)
            n += r.kind == platform::GuiControlKind::Button && r.style.rfind("bw_", 0) == 0;
        return n;
    };
    // The task stays at one half throughout the test, so the bar's disappearance can come only
    // from the change of step.
    modal->LoadingComp_MT = std::make_shared<KES::TASK_lib::MultiTASK>("LOADINGCOMP");
    modal->LoadingComp_MT->percent = 0.5f;
    notices->SelectAdd(Add::OFF);
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::loading_composition);
    Frames(2);
    EXPECT_EQ(bars(), 1);
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    Frames(2);
    EXPECT_EQ(bars(), 0);
}

} // namespace
} // namespace atlas::test
