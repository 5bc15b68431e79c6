/*
 * Follows the press state of the pointer frame by frame: the step of each button, the distances
 * between fingers, the time a press has lasted and the inertia of a move. Each test builds a
 * platform, plays a fixture and copies fields of the global GV after each frame, then compares the
 * whole sequence with the expected one. The parameterized suites take their cases from the tables
 * below. Press time at the release is the exception: a component reads it inside the update pass,
 * because it is already cleared when the frame is over.
 */
#include "PointerFrames.h"

#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

#include <sstream>
#include <string>
#include <vector>

using KES::GV;
using platform::PlatformKind;

namespace {

// Splits on any run of whitespace, so the tables can be laid out freely without producing empty
// words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

struct StepCase {
    const char* fixture;
    PlatformKind platform;
    // One word per frame. The number of words also decides how many frames are played, so left and
    // right must have the same count.
    const char* left;  // the left step after each frame
    const char* right; // the right step after each frame
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.fixture;
}

// The threshold is 15 on the desktop and has to be exceeded: move_15 stays at pressing and ends in
// releasing, while move_16 turns to dragging and ends in releasingdraging. A button that is not
// pressed shows a move one frame late: in move_only the pointer moves in frame 2 and both steps
// read moving in frame 3. Presses with several touches appear in the left step alone.
const StepCase kStepCases[] = {
    {"hold_five.txt", PlatformKind::LinuxDesktop,
     "startpressing pressing pressing pressing pressing pressing releasing nothing",
     "nothing nothing nothing nothing nothing nothing nothing nothing"},
    {"move_15.txt", PlatformKind::LinuxDesktop, "startpressing pressing pressing pressing releasing nothing",
     "nothing nothing nothing moving nothing nothing"},
    {"move_16.txt", PlatformKind::LinuxDesktop,
     "startpressing pressing dragging dragging releasingdraging nothing",
     "nothing nothing nothing moving nothing nothing"},
    {"web_3px.txt", PlatformKind::WebPage,
     "startpressing pressing pressing dragging releasingdraging nothing",
     "nothing nothing nothing moving moving nothing"},
    {"right_drag.txt", PlatformKind::LinuxDesktop, "nothing nothing nothing moving nothing nothing",
     "startpressing pressing dragging dragging releasingdraging nothing"},
    {"move_only.txt", PlatformKind::LinuxDesktop, "nothing nothing moving nothing",
     "nothing nothing moving nothing"},
    {"two_touches.txt", PlatformKind::Android, "two_startpressing two_pressing two_releasing nothing",
     "nothing nothing nothing nothing"},
    {"three_touches.txt", PlatformKind::Android, "three_startpressing three_pressing three_releasing nothing",
     "nothing nothing nothing nothing"},
    {"four_touches.txt", PlatformKind::Android,
     "two_startpressing two_releasing two_releasing two_releasing two_releasing nothing",
     "nothing nothing nothing nothing nothing nothing"},
    {"lift_one_close.txt", PlatformKind::Android,
     "two_startpressing two_pressing two_pressing two_pressing two_releasing nothing",
     "nothing nothing nothing moving nothing nothing"},
    {"lift_one_far.txt", PlatformKind::Android,
     "two_startpressing two_pressing two_dragging two_dragging two_releasingdraging nothing",
     "nothing nothing nothing moving nothing nothing"},
    {"second_touch.txt", PlatformKind::LinuxDesktop,
     "startpressing pressing two_pressing two_pressing two_releasing nothing",
     "nothing nothing nothing nothing nothing nothing"},
    {"right_under_two_touches.txt", PlatformKind::LinuxDesktop,
     "startpressing pressing two_pressing two_releasing nothing nothing",
     "nothing nothing nothing startpressing releasing nothing"},
};

class PressSteps : public atlas::test::PointerFrames, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PressSteps, FollowTheScriptFrameByFrame) {
    const StepCase& c = GetParam();
    const auto left = Words(c.left);
    const auto right = Words(c.right);
    ASSERT_EQ(left.size(), right.size());
    Build(c.platform);
    std::vector<std::string> gotLeft, gotRight;
    const auto& aa = GV::get().STAGEs.main.ACT.AA;
    Play(c.fixture, static_cast<int>(left.size()), [&](int) {
        // Steps are compared by name, so a failure prints two readable lists and shows the frame
        // where they part.
        gotLeft.emplace_back(KES::AA_lib::MemberName(aa.LeftMouseStep));
        gotRight.emplace_back(KES::AA_lib::MemberName(aa.RightMouseStep));
    });
    EXPECT_EQ(gotLeft, left);
    EXPECT_EQ(gotRight, right);
}

// Test names come from the fixture without its extension and underscores: "hold_five.txt" becomes
// "holdfive". GoogleTest requires names to be unique, so a fixture may appear only once in this
// table.
INSTANTIATE_TEST_SUITE_P(Fixtures, PressSteps, ::testing::ValuesIn(kStepCases), [](const auto& info) {
    std::string name = info.param.fixture;
    name = name.substr(0, name.find('.'));
    std::erase(name, '_');
    return name;
});

// Finger distances after a frame of a multi-touch fixture on the Android profile.
struct FingerCase {
    const char* fixture;
    int frame;
    float distance;   // TwoFingersDistance
    // The previous distance less the current one: 50 followed by 60 gives -10, and the first
    // sample gives 0.
    float difference; // difference_TwoFingersDistance
    // Stays at its first value while the fingers move: in frame 2 of two_touches the distance is
    // 60 and this is still 50.
    float start;      // StartDistance_TwoFingersDistance
    float pointerX;   // the touches' mean (y is 50 throughout)
};

void PrintTo(const FingerCase& c, std::ostream* os) {
    *os << c.fixture << " frame " << c.frame;
}

const FingerCase kFingerCases[] = {
    {"two_touches.txt", 1, 50, 0, 50, 50},    // the change counts from the second sample
    {"two_touches.txt", 2, 60, -10, 50, 50},  // opening fingers: negative
    {"three_touches.txt", 1, 40, 0, 110, 50}, // the start distance spans the first and the last touch
    {"lift_one_close.txt", 3, 0, 0, 0, 45},   // one finger left: no distances
};

class FingerDistances : public atlas::test::PointerFrames,
                        public ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerDistances, AreTrackedWhileTwoOrMoreTouchesAreDown) {
    const FingerCase& c = GetParam();
    Build(PlatformKind::Android);
    const auto& m = GV::get().MOUSE;
    Play(c.fixture, c.frame, [&](int frame) {
        // Earlier frames are played only to reach the state under test.
        if (frame != c.frame) return;
        EXPECT_FLOAT_EQ(m.TwoFingersDistance, c.distance);
        EXPECT_FLOAT_EQ(m.difference_TwoFingersDistance, c.difference);
        EXPECT_FLOAT_EQ(m.StartDistance_TwoFingersDistance, c.start);
        EXPECT_EQ(m.current_Screen, glm::vec2(c.pointerX, 50));
    });
}

// No name function here: two_touches.txt appears twice in the table, so names made from the
// fixture would collide. The default numbering keeps them apart.
INSTANTIATE_TEST_SUITE_P(Fixtures, FingerDistances, ::testing::ValuesIn(kFingerCases));

class PressTimes : public atlas::test::PointerFrames {};

// Reads the press time in the update pass, after the pointer component (objects update in the
// order they were made), as a click handler would.
class PressTimeReader : public platform::Component {
  public:
    std::vector<float> seen;
    void update() override {
        // The filter makes the vector hold one entry per releasing frame, so its length is tested
        // along with the time.
        if (GV::get().STAGEs.main.ACT.AA.LeftMouseStep == KES::AA_lib::mouseStep::releasing)
            seen.push_back(GV::get().MOUSE.LeftTimePressed);
    }
};

struct HoldCase {
    const char* fixture;
    // Counts the startpressing frame as well: hold_five has one of those and five of pressing,
    // which makes 6.
    int heldFrames;
};

TEST_F(PressTimes, AtTheReleaseThePressTimeIsTheHeldFramesLessOne) {
    for (const HoldCase c : {HoldCase{"hold_five.txt", 6}, HoldCase{"move_15.txt", 4}}) {
        atlas::test::resetGlobals();
        Build(PlatformKind::LinuxDesktop);
        // Created after Build so that it updates behind the pointer component and sees the step of
        // the current frame.
        auto reader = platform::Scene::current().createObject("reader")->addComponent<PressTimeReader>();
        Play(c.fixture, c.heldFrames + 2, [](int) {});
        // The first held frame counts as zero: (6 - 1) / 64 = 0.078125 for hold_five and (4 - 1) /
        // 64 = 0.046875 for move_15.
        EXPECT_EQ(reader->seen, std::vector<float>{(c.heldFrames - 1) / 64.0f}) << c.fixture;
        EXPECT_EQ(GV::get().MOUSE.LeftTimePressed, 0) << c.fixture;
    }
}

TEST_F(PressTimes, ThePressTimeCountsFromTheFirstFrameAndIsClearedAfterRelease) {
    Build(PlatformKind::LinuxDesktop);
    const auto& m = GV::get().MOUSE;
    // A power of two, so multiples of it are exact in a float and the vectors can be compared with
    // plain equality.
    const float dt = 1.0f / 64;
    std::vector<float> held, last;
    Play("hold_five.txt", 8, [&](int) {
        held.push_back(m.LeftTimePressed);
        last.push_back(m.Last_LeftTimePressed);
    });
    // Held six frames (1 to 6), released in frame 7.
    const std::vector<float> wantHeld = {0, dt, 2 * dt, 3 * dt, 4 * dt, 5 * dt, 0, 0};
    // Differs from wantHeld in frame 7 only: the last time outlives the held time by the release
    // frame and is zero one frame later.
    const std::vector<float> wantLast = {0, dt, 2 * dt, 3 * dt, 4 * dt, 5 * dt, 5 * dt, 0};
    EXPECT_EQ(held, wantHeld);
    EXPECT_EQ(last, wantLast);
}

TEST_F(PressTimes, TheRightPressTimeCountsTheSameWay) {
    Build(PlatformKind::LinuxDesktop);
    const auto& m = GV::get().MOUSE;
    std::vector<float> last;
    Play("right_drag.txt", 6, [&](int) { last.push_back(m.Last_RightTimePressed); });
    const float dt = 1.0f / 64;
    // The press lasts four frames, so it reaches 3 * dt. The release in frame 5 still shows that
    // value and frame 6 clears it.
    EXPECT_EQ(last, (std::vector<float>{0, dt, 2 * dt, 3 * dt, 3 * dt, 0}));
    EXPECT_EQ(m.RightTimePressed, 0);
}

TEST_F(PressTimes, TheRestTimeGrowsOnlyWhileThePointerRests) {
    Build(PlatformKind::LinuxDesktop);
    const auto& m = GV::get().MOUSE;
    std::vector<float> rest;
    Play("move_only.txt", 4, [&](int) { rest.push_back(m.TimeWithoutMove); });
    const float dt = 1.0f / 64;
    // The first frame counts as rest, the move in frame 2 sets the time back to 0, and counting
    // begins again from there.
    EXPECT_EQ(rest, (std::vector<float>{dt, 0, dt, 2 * dt}));
}

struct InertiaCase {
    const char* fixture;
    int pressFrame;
};

TEST_F(PressTimes, InertiaIsZeroedAtEveryPressStart) {
    const InertiaCase cases[] = {{"move_16.txt", 1}, {"right_drag.txt", 1}, {"two_touches.txt", 1}};
    for (const auto& c : cases) {
        atlas::test::resetGlobals();
        Build(std::string(c.fixture) == "two_touches.txt" ? PlatformKind::Android
                                                          : PlatformKind::LinuxDesktop);
        auto& m = GV::get().MOUSE;
        // Set after Build so that the start value survives until the press. Decay alone would
        // leave 40 * 0.9 = 36 after one frame, so a result of zero can only come from the reset.
        m.Innertia = {40, -40}; // what a fast move leaves behind
        Play(c.fixture, c.pressFrame, [&](int) {});
        // The press frame did not move, so the late pass added nothing.
        EXPECT_EQ(m.Innertia, glm::vec2(0.0f)) << c.fixture;
    }
}

TEST_F(PressTimes, InertiaDecaysByATenthEachLatePass) {
    Build(PlatformKind::LinuxDesktop);
    const auto& m = GV::get().MOUSE;
    std::vector<glm::vec2> inertia;
    Play("move_only.txt", 4, [&](int) { inertia.push_back(m.Innertia); });
    // Frame 1 starts at the pack's (50, 50); frame 2 moves by (-30, +10).
    EXPECT_EQ(inertia[0], glm::vec2(0.0f));
    // The move is added and then decayed within the same late pass, so frame 2 already shows -27
    // and 9. Two more passes without a move give -30 * 0.729 = -21.87. The tolerance is there
    // because 0.9 has no exact binary form.
    EXPECT_NEAR(inertia[1].x, -30 * 0.9f, 1e-4f);
    EXPECT_NEAR(inertia[1].y, 10 * 0.9f, 1e-4f);
    EXPECT_NEAR(inertia[3].x, -30 * 0.9f * 0.9f * 0.9f, 1e-4f);
}

} // namespace
