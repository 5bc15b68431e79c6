// The flash window on scripted frames: its timeline (pause, fade in, hold, fade out, pause), its
// place and size as the recorder sees them, and the queue around it.
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "core/TASK_lib.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

namespace {
using platform::GuiControlKind;
using platform::GuiRecord;

constexpr double kFrame = platform::FrameClock::kDefaultFixedStep;
// Each change of phase takes a frame of its own, so the phases drift by a frame or two.
constexpr double kSlack = 4 * kFrame;

// Runs a frame loop over a scene whose GUI object holds just the flash window. A test queues a
// message or shows one at once, steps frames of fixed length, and reads the window back from the
// recorder's last pass.
class FlashWindow : public atlas::test::FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        resize(800, 600);
        gui_ = std::make_unique<platform::GuiContext>();
        flash = platform::Scene::current().createObject("GUI")->addComponent<GUI_FLASH>().get();
        platform::Scene::current().start();
        // The size is read anew in every pass, so a resize takes effect from the next frame.
        loop_.onGuiBegin = [this] { gui_->beginPass(width_, height_); };
        loop_.onGuiEnd = [this] { gui_->endPass(); };
        loop_.onInput = [this] {
            // The new input frame begins before the script plays, so that the played events belong
            // to this frame.
            platform::Input::beginFrame();
            if (player_ && !player_->finished()) player_->playFrame();
        };
    }
    // Plays the input script to its end, one frame each.
    void play(std::string_view script) {
        player_ =
            std::make_unique<platform::ScriptPlayer>(platform::InputScript::parse(script, "test script"));
        // Lets a script click a control by its caption: the position is looked up in the last
        // recorded pass, so the control must already have been drawn.
        player_->setCaptionLocator(
            [this](std::string_view caption) { return gui_->recorder().pointerOn(caption, height_); });
        while (!player_->finished())
            frame();
        // Without a player, later calls to frame() run with no scripted input.
        player_.reset();
    }
    void TearDown() override {
        // The scene goes first, while the GUI context and the globals its components may use still
        // exist.
        platform::Scene::reset();
        gui_.reset();
        FreshGlobals::TearDown();
    }
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        platform::SystemInfo::setScreen(width, height, 96);
    }
    void frame() { loop_.runFrame(kFrame); }
    // The flash window's record in the last pass, or nullptr.
    const GuiRecord* window() const {
        // The result points into the recorder's last pass, so fetch it again after every frame
        // instead of keeping it.
        for (const auto& r : gui_->recorder().last().controls)
            if (r.kind == GuiControlKind::WindowBegin && r.windowId == GUI_FLASH::window_number_flash)
                return &r;
        return nullptr;
    }
    const GuiRecord* firstLine() const {
        for (const auto& r : gui_->recorder().last().controls)
            if (r.kind == GuiControlKind::Button && r.style == "w_flashmsg_msg") return &r;
        return nullptr;
    }
    // Runs frames until the flash window is drawn (at most `limit`); whether it is.
    bool untilShown(int limit = 400) {
        // A frame runs before the first look, so that a window recorded before the latest change
        // is not taken for the new one.
        frame();
        for (int i = 0; i < limit && !window(); ++i)
            frame();
        return window() != nullptr;
    }

    GUI_FLASH* flash = nullptr;
    std::unique_ptr<platform::GuiContext> gui_;
    std::unique_ptr<platform::ScriptPlayer> player_;
    platform::FrameLoop loop_;
    int width_ = 0, height_ = 0;
};

// What one frame showed, with the time counted from the moment of queueing. When no window is
// drawn, alpha is 0 and the caption is empty.
struct Sample {
    double time;
    bool drawn;
    float alpha;
    std::string caption;
};

TEST_F(FlashWindow, AMessageFadesInHoldsFadesOutAndTheNextFollowsAfterAPause) {
    flash->FH.AddMsg(std::make_shared<FlashMsg>("Hello", 4.0f));
    flash->FH.AddMsg(std::make_shared<FlashMsg>("World", 2.0f));
    const double queued = platform::FrameClock::time();
    std::vector<Sample> samples;
    // Eight seconds at 64 frames each. "Hello" should appear after about 1 second and go at 5, and
    // "World" should follow at about 6.
    for (int i = 0; i < 64 * 8; ++i) {
        frame();
        const GuiRecord* w = window();
        samples.push_back({platform::FrameClock::time() - queued, w != nullptr, w ? w->tint.a : 0.0f,
                           firstLine() ? firstLine()->caption : ""});
    }
    const auto first = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.drawn; });
    ASSERT_NE(first, samples.end());
    EXPECT_EQ(first->caption, "Hello");
    EXPECT_NEAR(first->time, 1.0, kSlack);
    const double shown = first->time;
    // Each search starts where the one before ended, so the phases must come in this order.
    const auto full = std::find_if(first, samples.end(), [](const Sample& s) { return s.alpha >= 1.0f; });
    EXPECT_NEAR(full->time - shown, 0.5, kSlack);
    // Neighbouring frames may have equal opacity, but it must never drop during the fade in.
    for (auto s = first; s + 1 != full; ++s)
        EXPECT_LE(s->alpha, (s + 1)->alpha) << s->time;
    const auto fading = std::find_if(full, samples.end(), [](const Sample& s) { return s.alpha < 1.0f; });
    // The message's 4 seconds include both fades, so the fade out begins at 4 - 0.5 = 3.5.
    EXPECT_NEAR(fading->time - shown, 3.5, kSlack);
    const auto gone = std::find_if(fading, samples.end(), [](const Sample& s) { return !s.drawn; });
    EXPECT_NEAR(gone->time - shown, 4.0, kSlack);
    for (auto s = fading; s + 1 != gone; ++s)
        EXPECT_GE(s->alpha, (s + 1)->alpha) << s->time;
    const auto next = std::find_if(gone, samples.end(), [](const Sample& s) { return s.drawn; });
    ASSERT_NE(next, samples.end());
    EXPECT_EQ(next->caption, "World");
    // The pause is counted from the end of the first message, not from when the second was queued.
    EXPECT_NEAR(next->time - gone->time, 1.0, kSlack);
}

TEST_F(FlashWindow, ATopMessageSitsAnEighthDownALargeScreenAndAtTheTopEdgeOfASmallOne) {
    for (const auto& [height, y] : {std::pair{600, 75.0f}, std::pair{480, -1.0f}}) {
        SCOPED_TRACE(height);
        resize(800, height);
        flash->RefreshFlashMsg("Hello", 4.0f);
        ASSERT_TRUE(untilShown());
        // At full opacity the top edge is 1 × 1 − 2.
        for (int i = 0; i < 40; ++i)
            frame();
        // The 40 frames above last 0.625 seconds, longer than the half-second fade in, so the
        // window has reached its final place. For the large screen that is 600 / 8 = 75.
        EXPECT_FLOAT_EQ(window()->rect.y, y);
        EXPECT_EQ(gui_->recorder().last().windowOrder.front(), GUI_FLASH::window_number_flash);
    }
}

TEST_F(FlashWindow, ARelatedLinkMakesTheWindowWiderAndTallerAndAddsTheInformationButton) {
    platform::GuiRect plain, linked;
    for (const bool withLink : {false, true}) {
        auto m = std::make_shared<FlashMsg>("Hello", 4.0f, flashtype::undefined, flashpos::top,
                                            flashover::undefined, 0.5f, 0.5f, nullptr);
        // The link is set before the message is shown, since the window's size depends on it.
        if (withLink) m->RelatedUrl = "lpa=atlas";
        flash->RefreshFlashMsg(m);
        ASSERT_TRUE(untilShown());
        (withLink ? linked : plain) = window()->rect;
        bool infoButton = false;
        for (const auto& r : gui_->recorder().last().controls)
            infoButton |= r.kind == GuiControlKind::Button && r.image == "gui_info";
        EXPECT_EQ(infoButton, withLink);
    }
    EXPECT_FLOAT_EQ(linked.width, plain.width + 30);
    EXPECT_FLOAT_EQ(linked.height, plain.height + 16);
    // The window stays centred: 30 more in width moves its left edge by half of that, 15.
    EXPECT_FLOAT_EQ(linked.x, plain.x - 15);
}

TEST_F(FlashWindow, TappingTheMessageWhileItHoldsFadesItOutAtOnce) {
    flash->RefreshFlashMsg("Tap me", 8.0f);
    ASSERT_TRUE(untilShown());
    // One second is past the fade in and far from the end of the 8-second message, so the window
    // is in its hold.
    for (int i = 0; i < 64; ++i)
        frame();
    ASSERT_FLOAT_EQ(window()->tint.a, 1.0f);
    play("click \"Tap me\"");
    // The press ends the hold; the fade starts in the frame after.
    frame();
    frame();
    EXPECT_LT(window()->tint.a, 1.0f);
    // The half-second fade needs about 32 frames; 40 leave some room. Without the tap the window
    // would still be holding.
    for (int i = 0; i < 40 && window(); ++i)
        frame();
    EXPECT_EQ(window(), nullptr);
}

TEST_F(FlashWindow, TheInformationButtonOpensTheLinkAndShowsTheNotice) {
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS();
    // Supplies the text of the notice that the last checks look for.
    KES::TRANS_lib::Add_GUI_TRANSLATION(940, nullptr, "Opening");
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them, so the test can check that the link was
    // passed on exactly once.
    flash->OpenRelatedUrl = [&](const std::string& url) { opened.push_back(url); };
    auto m = std::make_shared<FlashMsg>("Femur", 6.0f);
    m->RelatedUrl = "lpa=femur";
    flash->RefreshFlashMsg(m);
    ASSERT_TRUE(untilShown());
    for (int i = 0; i < 64; ++i)
        frame();
    const GuiRecord* info = nullptr;
    for (const auto& r : gui_->recorder().last().controls)
        if (r.kind == GuiControlKind::Button && r.image == "gui_info") info = &r;
    ASSERT_NE(info, nullptr);
    // The centre is copied before the script runs, because the new frames replace the pass that
    // info points into. The y is turned over for the script, as it counts from the bottom.
    const glm::vec2 at = info->screen.center();
    play("click " + std::to_string(at.x) + " " + std::to_string(static_cast<float>(height_) - at.y));
    EXPECT_EQ(opened, std::vector<std::string>{"lpa=femur"});
    ASSERT_TRUE(untilShown());
    // The notice is put in front of the message's own text, and the message now follows the
    // pointer.
    EXPECT_EQ(firstLine()->caption, "\nOpening\n\nFemur");
    EXPECT_EQ(flash->CurrentMsg->flashover, flashover::followmouse);
}

TEST_F(FlashWindow, ShowingAMessageAtOnceDiscardsTheQueuedOnes) {
    for (const char* text : {"one", "two", "three"})
        flash->FH.AddMsg(std::make_shared<FlashMsg>(text, 4.0f));
    flash->RefreshFlashMsg("now", 4.0f);
    // Two frames are enough here: a message shown at once skips the one-second pause that a queued
    // one waits for.
    frame();
    frame();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(firstLine()->caption, "now");
    // The three queued messages are gone, and the count covers the new one alone.
    EXPECT_EQ(flash->FH.count, 1);
}

TEST_F(FlashWindow, AMessageWithoutTextDoesNotBlockTheQueue) {
    flash->FH.AddMsg(std::make_shared<FlashMsg>("", 2.0f));
    flash->FH.AddMsg(std::make_shared<FlashMsg>("after", 2.0f));
    // Waits for a window to be drawn at all; an empty message that held its place in the queue
    // would keep the second from showing.
    ASSERT_TRUE(untilShown());
    EXPECT_EQ(firstLine()->caption, "after");
}

TEST_F(FlashWindow, ListItemsAreLeftAlignedAndSingleLinesCentred) {
    for (const auto& [text, anchor] : {std::pair{"Tools:\n- cut\n- hide", platform::TextAnchor::MiddleLeft},
                                       std::pair{"One line", platform::TextAnchor::MiddleCenter}}) {
        flash->RefreshFlashMsg(text, 4.0f);
        ASSERT_TRUE(untilShown());
        // The alignment is set on the shared style rather than on the message, so it is read after
        // the window has been drawn with this text.
        EXPECT_EQ(gui_->styles().get("w_flashmsg_msg").alignment, anchor) << text;
    }
}

TEST_F(FlashWindow, ATranslationThatEndsLateMarksOnlyItsOwnMessage) {
    // Neither reference can arrive: the requests are queued, and nothing sends them in this scene.
    KES::GV::get().ENLACER.CTs = KES::ENLACER_lib::CreateComunicationTypes();
    const auto late = flash->FH.AddMsg(std::make_shared<FlashMsg>("*000000000001", 4.0f));
    // Up to 200 frames, about three seconds, cover the pause before a queued message becomes the
    // current one.
    for (int i = 0; i < 200 && flash->CurrentMsg != late; ++i)
        frame();
    ASSERT_EQ(flash->CurrentMsg, late);
    const auto current = std::make_shared<FlashMsg>("*000000000002", 4.0f);
    // Replaces the first message while its translation is still pending, so two translations are
    // now under way.
    flash->RefreshFlashMsg(current);
    for (int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(flash->CurrentMsg, current);
    // The first message's translation ends now, after it was replaced.
    const auto& jobs = KES::GV::get().TASKS.MultiTASKS;
    // Takes the first job whose identifier starts with the prefix, skipping empty slots in the
    // list.
    const auto job = std::find_if(jobs.begin(), jobs.end(),
                                  [](const auto& j) { return j && j->ID().rfind("TranslateMsg_", 0) == 0; });
    ASSERT_NE(job, jobs.end());
    // Marking the outstanding items ready ends the job by hand, as if its requests had been
    // answered.
    for (const auto& item : (*job)->tasks)
        if (item && !item->ready) item->Set_ITEM_Ready();
    // Gives the task handling a few frames to notice that the job has ended.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FALSE(late->ready);
    // The end of the older job must not count for the message that replaced it: that one stays
    // unready, and so no window is drawn.
    EXPECT_FALSE(current->ready);
    EXPECT_EQ(window(), nullptr);
}

} // namespace
