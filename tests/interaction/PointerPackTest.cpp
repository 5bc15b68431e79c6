/*
 * Checks the shared pointer pack, MOUSE, first as a plain object and then as a running scene fills
 * it. The callback tests drive a local pack through a table of member pointers, so one script
 * covers four lists. The scene tests call Build to choose the platform, then read results from the
 * global GV, sampling after each played frame. They need Build to come first, because what they
 * read is shared state and not a local.
 */
#include "PointerFrames.h"

#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

using KES::FxArgs;
using KES::FxHandler;
using KES::GV;
using KES::GV_packs::MOUSE;
using platform::PlatformKind;

namespace {

// One family of operations per callback list; each case runs the same script on every list.
struct CallbackList {
    const char* name;
    void (MOUSE::*add)(FxHandler);
    void (MOUSE::*set)(FxHandler);
    void (MOUSE::*clear)(FxHandler);
    void (MOUSE::*launch)(const FxArgs&) const;
};

const CallbackList kLists[] = {
    {"OnPressingFX", &MOUSE::Add_OnPressingFX, &MOUSE::Set_OnPressingFX, &MOUSE::Clear_OnPressingFX,
     &MOUSE::Launch_OnPressingFX},
    {"OnRealeaseFX", &MOUSE::Add_OnRealeaseFX, &MOUSE::Set_OnRealeaseFX, &MOUSE::Clear_OnRealeaseFX,
     &MOUSE::Launch_OnRealeaseFX},
    {"OnStartDraggingFX", &MOUSE::Add_OnStartDraggingFX, &MOUSE::Set_OnStartDraggingFX,
     &MOUSE::Clear_OnStartDraggingFX, &MOUSE::Launch_OnStartDraggingFX},
    {"OnStopDraggingFX", &MOUSE::Add_OnStopDraggingFX, &MOUSE::Set_OnStopDraggingFX,
     &MOUSE::Clear_OnStopDraggingFX, &MOUSE::Launch_OnStopDraggingFX},
};

TEST(PointerCallbacks, AddAppendsSetAndClearReplaceLaunchCallsInOrder) {
    for (const CallbackList& list : kLists) {
        MOUSE m;
        std::string calls;
        // The letter is captured by value and the string by reference, so a stored handler still
        // appends to this round's string, and the letters show the order of the calls.
        auto fx = [&calls](char c) { return FxHandler([&calls, c](const FxArgs&) { calls += c; }); };
        (m.*list.launch)(FxArgs{}); // an empty list does nothing
        EXPECT_EQ(calls, "") << list.name;
        (m.*list.add)(fx('a'));
        (m.*list.add)(fx('b'));
        (m.*list.launch)(FxArgs{});
        EXPECT_EQ(calls, "ab") << list.name;
        // Without this the next check would see the letters of the earlier launch too, "abs" where
        // it wants "s".
        calls.clear();
        (m.*list.set)(fx('s'));
        (m.*list.launch)(FxArgs{});
        EXPECT_EQ(calls, "s") << list.name;
        calls.clear();
        (m.*list.add)(fx('a'));
        (m.*list.clear)(fx('c'));
        (m.*list.launch)(FxArgs{});
        EXPECT_EQ(calls, "c") << list.name;
    }
}

TEST(PointerCallbacks, ACallbackThatAddsToItsListIsNotCalledTwice) {
    MOUSE m;
    int calls = 0;
    m.Add_OnPressingFX(FxHandler([&](const FxArgs&) {
        ++calls;
        // The inner handler adds 10, so a launch that also visited the entry appended while it
        // runs would give 11 instead of 1.
        m.Add_OnPressingFX(FxHandler([&](const FxArgs&) { calls += 10; }));
    }));
    m.Launch_OnPressingFX(FxArgs{});
    EXPECT_EQ(calls, 1);
    // The new entry is stored all the same; only the launch in progress passes over it.
    EXPECT_EQ(m.OnPressingFX.size(), 2u);
}

TEST(PointerPackDefaults, AreThoseOfItsConstruction) {
    const MOUSE m;
    EXPECT_EQ(m.dragging_sensitivity, 10);
    EXPECT_EQ(m.last_ScreenX, 50);
    EXPECT_EQ(m.last_ScreenY, 50);
    EXPECT_EQ(m.TimeStart, 5);
    EXPECT_EQ(m.TimeFinal, 15);
    EXPECT_FALSE(m.Pressed);
    EXPECT_TRUE(m.OnPressingFX.empty());
}

struct ThresholdCase {
    PlatformKind platform;
    // None of the expected values equals the pack's default of 10, so a component that left the
    // field alone would fail on each platform.
    float threshold;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the platform name in
// place of raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << platform::platformKindName(c.platform);
}

class DragThreshold : public atlas::test::PointerFrames,
                      public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThreshold, IsSetWhenThePointerComponentIsCreated) {
    Build(GetParam().platform);
    platform::Scene::current().start();
    EXPECT_EQ(GV::get().MOUSE.dragging_sensitivity, GetParam().threshold);
}

INSTANTIATE_TEST_SUITE_P(Platforms, DragThreshold,
                         ::testing::Values(ThresholdCase{PlatformKind::LinuxDesktop, 15},
                                           ThresholdCase{PlatformKind::Android, 15},
                                           ThresholdCase{PlatformKind::IPhone, 15},
                                           ThresholdCase{PlatformKind::WebPage, 3},
                                           ThresholdCase{PlatformKind::Editor, 3}));

class RenderPassPointer : public atlas::test::PointerFrames {};

TEST_F(RenderPassPointer, RecordsThePointerAndItsMoveSinceTheLastFrame) {
    Build(PlatformKind::LinuxDesktop);
    const auto& act = GV::get().STAGEs.main.ACT;
    std::vector<glm::vec2> pos, difference;
    Play("move_only.txt", 3, [&](int) {
        pos.push_back(act.AA.MousePos);
        difference.push_back(act.AA.MousePos_Difference);
    });
    EXPECT_EQ(pos, (std::vector<glm::vec2>{{50, 50}, {80, 40}, {80, 40}}));
    // Each entry is the position less the previous one: (80, 40) - (50, 50) = (30, -10). The first
    // is measured from (0, 0), so it equals the position itself.
    EXPECT_EQ(difference, (std::vector<glm::vec2>{{50, 50}, {30, -10}, {0, 0}}));
    EXPECT_EQ(act.LAST.MousePos_Difference, glm::vec2(0, 0)); // never copied
}

TEST_F(RenderPassPointer, MarksTheTimeAroundACameraMove) {
    Build(PlatformKind::LinuxDesktop);
    auto& gv = GV::get();
    std::vector<float> start, final;
    Play("move_only.txt", 4, [&](int frame) {
        if (frame == 1) gv.STAGEs.main.ACT.AA.orbitando = true; // copied into LAST in frame 2's late pass
        if (frame == 2) gv.STAGEs.main.ACT.AA.orbitando = false;
        start.push_back(gv.MOUSE.TimeStart);
        final.push_back(gv.MOUSE.TimeFinal);
    });
    // Seen at the start of frame 3 only.
    const float frame3 = 3.0f / 64;
    // 3 / 64 = 0.046875, so the marks are -0.953125 and 1.046875. Both are exact in binary, which
    // lets plain equality work. Frame 4 keeps them, since the flag was lowered after frame 2.
    EXPECT_EQ(start, (std::vector<float>{5, 5, frame3 - 1, frame3 - 1}));
    EXPECT_EQ(final, (std::vector<float>{15, 15, frame3 + 1, frame3 + 1}));
}

} // namespace
