// Playback: step lengths, rests and captions, the jump to a key, the stop on a press, the loop's
// count-down, the indicator fade and the play buttons.
#include "TimelineScene.h"

#include "platform/base/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace atlas::test {
namespace {

using namespace KES::TIMELINE_lib;
using TimelinePlayback = TimelineScene;

std::string Repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

// Rounds to the nearest frame, since the float division can land just below a whole number and a
// plain cast would then lose a frame.
int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds / platform::FrameClock::fixedStep()));
}

// Counts by style as well as by kind, so buttons drawn by other windows in the same pass are left
// out.
int EasyButtons(const platform::GuiPassRecord& pass) {
    int n = 0;
    for (const auto& c : pass.controls)
        if (c.kind == platform::GuiControlKind::Button && c.style == "w_easy_butt") ++n;
    return n;
}

// The turn rows fit the square root of degrees over 40: 160 gives 2 and 180 gives 2.1213. Halving
// the size gives the square root of 2. Results are held between 1 and 3 seconds, and a key with
// size 0 leaves the zoom out of the reckoning.
TEST_F(TimelinePlayback, StepsLastFromOneToThreeSeconds) {
    MakeKeys(1);
    auto& k = *T().timekeys[0];
    struct Row {
        const char* what;
        glm::vec2 angles;
        float cameraSize, keySize;
        float seconds;
    } rows[] = {
        {"at the key", {0, 0}, 1, 1, 1},          {"a 160-degree turn", {160, 0}, 1, 1, 2},
        {"a half-turn", {180, 0}, 1, 1, 2.1213f}, {"halving the size", {0, 0}, 2, 1, 1.4142f},
        {"never above 3", {180, 0}, 30, 1, 3},    {"a key without a size", {0, 0}, 1, 0, 1},
    };
    for (const auto& r : rows) {
        orbit->RealXY = {0, 0};
        k.CameraRotXY = r.angles;
        // The key takes the camera's own target, so no row has any sideways movement to add to its
        // time.
        k.TargetPos = Cam().CameraTargetRealPos;
        Cam().CurrentOrthoSize = r.cameraSize;
        k.Zoom = r.keySize;
        EXPECT_NEAR(player->StepDuration(k), r.seconds, 0.001f) << r.what;
    }
    EXPECT_GE(Count("durationOfStep"), 6);
}

// A hundred letters need 7.5 seconds of rest. The step itself takes 1 second, as the camera has
// nowhere to go, so the caption is shown for 8.5 seconds in all.
TEST_F(TimelinePlayback, ALongCaptionRestsItsReadingTimeAndStaysOnScreenForTheStepAndTheRest) {
    MakeKeys(3);
    auto& k = *T().timekeys[1];
    k.msg.SetAllMsg(std::string(100, 'a'));
    EXPECT_FLOAT_EQ(GUI_TIMELINE::RestTime(k), 7.5f);
    T().CurrK_index = 1;
    // With -1 playback goes on from the current key, set to 1 just above.
    player->PLAY(-1);
    const auto shown = flash->FH.FindNext();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->msg, k.msg.TransMsg);
    EXPECT_NEAR(shown->duration, 1 + 7.5f, 0.001f);
}

// A hundred letters of two bytes each read as long as a hundred plain ones.
TEST_F(TimelinePlayback, TheReadingTimeCountsCharactersNotBytes) {
    MakeKeys(1);
    auto& k = *T().timekeys[0];
    k.msg.SetAllMsg(Repeated("\xC3\xA9", 100));
    EXPECT_FLOAT_EQ(GUI_TIMELINE::RestTime(k), 7.5f);
}

// A jump has no step, so the caption lasts for its reading time, raised to 5 seconds if shorter.
// At the rate of 7.5 seconds per hundred letters, 40 letters would need only 3.
TEST_F(TimelinePlayback, GoKeyShowsTheCaptionAtLeastFiveSeconds) {
    MakeKeys(3);
    for (const auto& [chars, seconds] : {std::pair{40, 5.0f}, std::pair{100, 7.5f}}) {
        T().timekeys[2]->msg.SetAllMsg(std::string(static_cast<std::size_t>(chars), 'b'));
        player->GoKey(2);
        const auto shown = flash->FH.FindNext();
        ASSERT_TRUE(shown);
        EXPECT_FLOAT_EQ(shown->duration, seconds) << chars;
        EXPECT_EQ(shown->flashover, flashover::stage);
    }
    EXPECT_EQ(T().CurrK_index, 2);
    player->GoKey(3);
    EXPECT_EQ(T().CurrK_index, 2) << "outside the keys in use: nothing";
}

TEST_F(TimelinePlayback, WithoutKeysNothingPlaysAndWithoutACurrentKeyTheTourStartsAtTheFirst) {
    player->PLAY(-1);
    EXPECT_FALSE(T().Playing);
    MakeKeys(3);
    // With keys present but none current, playback falls back to key 0.
    T().CurrK_index = -1;
    player->PLAY(-1);
    EXPECT_TRUE(T().Playing);
    EXPECT_EQ(T().CurrK_index, 0);
}

TEST_F(TimelinePlayback, APressStopsOnTheCurrentKeyAndPlayResumesThere) {
    MakeKeys(3);
    player->PLAY(-1);
    // One second of step and one of rest at key 0, then half a second more, which lands in the
    // middle of the step to key 1.
    Frames(FramesFor(1 + 1 + 0.5f));
    ASSERT_TRUE(T().Playing);
    EXPECT_EQ(T().CurrK_index, 1);
    // The press stops the tour but leaves the current key alone, so a later start picks up at key
    // 1 and not at the beginning.
    Frames(2, "click 960 900\n");
    EXPECT_FALSE(T().Playing);
    EXPECT_EQ(Count("StopMovie"), 1);
    EXPECT_EQ(T().CurrK_index, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(T().timekeys[static_cast<std::size_t>(i)]->playing);
    player->PLAY(-1);
    EXPECT_EQ(T().CurrK_index, 1);
    EXPECT_TRUE(T().timekeys[1]->playing);
}

TEST_F(TimelinePlayback, TheLoopCountsDownFromFiveOnTheMiddleButton) {
    MakeKeys(2, {0.2f, 0.2f});
    bar->Set_EasyInterface(&panels->IF_EXT_TIMELINE_easy);
    player->PLAY(-1);
    // Two keys of 1 second step and 0.2 seconds rest make 2.4 seconds. The three extra frames
    // carry the tour just past its end, so the count-down has begun but is still close to 5.
    Frames(FramesFor(2 * 1.2f) + 3);
    EXPECT_GT(player->RepeatCountDown, 4.5f);
    const platform::GuiRecord* seconds = nullptr;
    for (const auto& c : LastPass().controls)
        if (c.kind == platform::GuiControlKind::Label && c.style == "PercentPlayed") seconds = &c;
    ASSERT_TRUE(seconds);
    EXPECT_EQ(seconds->caption, "5");
    EXPECT_EQ(Count("Stopping"), 0);
    // Five seconds of count-down and one more, so the restarted tour is surely under way when it
    // is checked.
    Frames(FramesFor(5 + 1) + 2);
    EXPECT_TRUE(T().Playing) << "the tour started again";
    EXPECT_LE(player->RepeatCountDown, 0);
}

TEST_F(TimelinePlayback, NoPlayButtonsBelowTwoKeys) {
    bar->Set_EasyInterface(&panels->IF_EXT_TIMELINE_easy);
    MakeKeys(1);
    // The buttons are counted in the last drawn pass, so a frame has to run after each change of
    // keys.
    Frames(1);
    EXPECT_EQ(EasyButtons(LastPass()), 0);
    MakeKeys(2);
    Frames(1);
    EXPECT_EQ(EasyButtons(LastPass()), 2) << "play and the next key";
}

// The indicator stays invisible for the first half of the step. At three quarters, the middle of
// the fade, its alpha is 0.4727 and not 0.5, so the fade is not linear.
TEST_F(TimelinePlayback, TheIndicatorFadesInDuringTheSecondHalf) {
    MakeKeys(1);
    player->startRoutine(player->AlphaIndicator(T().timekeys[0], 1));
    const int n = FramesFor(1);
    Frames(n / 2);
    EXPECT_NEAR(player->IndicatorAlpha.a, 0, 0.01f);
    Frames(n / 4);
    EXPECT_NEAR(player->IndicatorAlpha.a, 0.4727f, 0.03f);
    // Two frames more than the last quarter, as the whole-number divisions above may each drop a
    // part of a frame count.
    Frames(n / 4 + 2);
    EXPECT_FLOAT_EQ(player->IndicatorAlpha.a, 1);
    EXPECT_TRUE(player->showIndicator);
}

// Stopping clears a caption that came from a key but must leave a message put up by other code, so
// the message's origin decides and not merely the fact that one is showing.
TEST_F(TimelinePlayback, StopMovieLeavesACaptionOfAnotherOrigin) {
    MakeKeys(3);
    T().timekeys[0]->msg.SetAllMsg("The foot");
    player->GoKey(0);
    player->StopMovie();
    EXPECT_EQ(flash->FH.FindNext(), nullptr) << "the key's own caption goes";
    flash->RefreshFlashMsg("Something else", 3);
    player->StopMovie();
    ASSERT_TRUE(flash->FH.FindNext());
    EXPECT_EQ(flash->FH.FindNext()->msg, "Something else");
}

} // namespace
} // namespace atlas::test
