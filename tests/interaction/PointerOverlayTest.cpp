/*
 * Checks what is drawn around the pointer: the tool icon, the press timer ring and the guide line
 * of the plane tool, and also the one-time controls advice. The drawing tests set the global
 * state, play a script and search the controls recorded in the last pass by picture name. Script
 * positions count y from the bottom and drawn rectangles from the top, so expected values use
 * kHeight - y. Icon positions are also scaled by the controller's relative screen size.
 */
#include "PointerScene.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/OrientarPlano.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace atlas::test;
using KES::AA_lib::mouseTool;

namespace {

KES::ATLAS_Stage& Stage() {
    return KES::GV::get().STAGEs.main;
}

} // namespace

// Adds searches over the recorded pass. The pointers they return refer to that record, so they
// should be used before more frames are played.
class PointerOverlay : public PointerScene {
  protected:
    // The last texture of the last pass drawn with that picture, or nullptr.
    const platform::GuiRecord* Drawn(const std::string& image) const {
        // The loop does not stop at a match, so a later drawing of the same picture replaces an
        // earlier one.
        const platform::GuiRecord* found = nullptr;
        for (const auto& r : LastPass().controls)
            if (r.kind == platform::GuiControlKind::Texture && r.image == image) found = &r;
        return found;
    }
    // Finds the ring whichever of its ten pictures is shown; nullptr means that no ring was drawn.
    const platform::GuiRecord* Ring() const {
        for (int i = 0; i < 10; ++i)
            if (auto* r = Drawn("mouseTimer_" + std::to_string(i))) return r;
        return nullptr;
    }
};

TEST_F(PointerOverlay, TheToolIconSitsTwelveUnitsRightOfAndBelowThePointerAndClearsOverAWindow) {
    Stage().ACT.AA.MouseTool = mouseTool::coloreando;
    Play("pointer_rest.txt");
    const auto* icon = Drawn("TX_SetColorWhite");
    ASSERT_TRUE(icon);
    const float wr = controller->ScreenWidthRel, hr = controller->ScreenHeightRel;
    EXPECT_FLOAT_EQ(icon->rect.x, 500 * wr + 12);
    EXPECT_FLOAT_EQ(icon->rect.y, (kHeight - 300) * hr + 12);
    EXPECT_FLOAT_EQ(icon->rect.width, 24);
    EXPECT_FLOAT_EQ(icon->rect.height, 24);
    EXPECT_EQ(cursor->CurrentCursor, "TX_SetColorWhite");

    // Covers the pointer at (500, 300) with a window, so the same script now has to clear the
    // icon.
    bar->LEFT_windowRectangle = {0, 0, 2000, 2000};
    Play("pointer_rest.txt");
    EXPECT_FALSE(Drawn("TX_SetColorWhite"));
    EXPECT_EQ(cursor->CurrentCursor, "");
    // The counts span both plays, so the cursor is logged when it changes and not on every frame.
    EXPECT_EQ(Count("SetCursorTX   TX_SetColorWhite"), 1);
    EXPECT_EQ(Count("SetCursorTX   NULL"), 1);
}

// The picture changes quickly as the press nears 0.6 seconds, from 1 at 0.4 to 7 at 0.59. Picture
// 8 then stays for the length of a long press, and 9 appears past six seconds.
TEST_F(PointerOverlay, TheRingFrameFollowsThePressTime) {
    struct Case {
        float seconds;
        int frame;
    } cases[] = {{0.2f, 0},  {0.4f, 1},  {0.44f, 2}, {0.46f, 3}, {0.5f, 4}, {0.53f, 5},
                 {0.56f, 6}, {0.59f, 7}, {1.0f, 8},  {5.9f, 8},  {6.5f, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        TearDown();
        SetUp();
        std::string seen;
        // The time is set during the update, so it is in place when the same frame is drawn;
        // setting it after the frame would be too late for that pass.
        probe->onUpdate = [&] {
            if (KES::GV::get().MOUSE.Pressed) KES::GV::get().MOUSE.LeftTimePressed = c.seconds;
        };
        Play("press_short_hold.txt", 0, [&](int frame) {
            if (frame == 3)
                if (const auto* r = Ring()) seen = r->image;
        });
        // With no ring drawn `seen` stays empty and matches no picture name, so a missing ring
        // fails too.
        EXPECT_EQ(seen, "mouseTimer_" + std::to_string(c.frame));
    }
}

TEST_F(PointerOverlay, NoRingInTheLabelToolsOutsideDissectionOrInAQuiz) {
    // Kept as functions because each has to run after its own SetUp, which would otherwise undo
    // it.
    const std::function<void()> setups[] = {
        [] { Stage().ACT.AA.MouseTool = mouseTool::etiquetando; },
        [] { Stage().ACT.AA.MouseTool = mouseTool::etiquetando_cloud; },
        [this] { controller->SetCurrentStep(KES::GUI_lib::GUIStep::puzzle); },
        [] { Stage().quiz_enabled = true; },
    };
    int i = 0;
    for (const auto& setup : setups) {
        SCOPED_TRACE(i++);
        TearDown();
        SetUp();
        setup();
        bool any = false;
        // Collected over every frame, so a ring that shows for a single frame is enough to fail.
        Play("press_short_hold.txt", 0, [&](int) { any = any || Ring(); });
        EXPECT_FALSE(any);
    }
}

TEST_F(PointerOverlay, TheGuideLineIsTwiceTheDistanceLongAndTurnedTowardsThePointer) {
    auto bg = platform::Scene::current().findShared("BG");
    bg->getComponent<OrientarPlano>()->origenSP = {700, 400, 0};
    Stage().ACT.AA.MouseTool = mouseTool::orientando_plano;
    Stage().ACT.AA.orientando_plano_step = 2;
    Play("pointer_rest.txt"); // the pointer at (500, 300)
    const auto* line = Drawn("Line_Plano");
    ASSERT_TRUE(line);
    // About 223.6, so the line runs from x = 476.4 with a width of 447.2 and has its middle at
    // 700, on the origin point.
    const float d = std::sqrt(200.0f * 200.0f + 100.0f * 100.0f);
    EXPECT_FLOAT_EQ(line->rect.x, 700 - d);
    EXPECT_FLOAT_EQ(line->rect.y, kHeight - 400);
    EXPECT_FLOAT_EQ(line->rect.width, 2 * d);
    EXPECT_FLOAT_EQ(line->rect.height, 3);
    // P - p = (200, 100): 26.57 degrees from (1, 0), and P is above p, so 360 - 26.57.
    EXPECT_NEAR(std::remainder(line->rotation - (360.0f - 26.565f), 360.0f), 0.0f, 0.01f);
    ASSERT_TRUE(Drawn("gui_bisturi_plano2"));
}

TEST_F(PointerOverlay, OnAPhoneTheNameToolIconLiesUpAndLeftAndReadsTheNameUnderItsCentre) {
    TearDown();
    // Takes the place of SetUp, because the platform must be known when the scene is built.
    Build(platform::PlatformKind::Android);
    Stage().ACT.AA.MouseTool = mouseTool::nametool;
    const float wr = controller->ScreenWidthRel, hr = controller->ScreenHeightRel;
    Play("nametool_drag.txt", 0, [&](int frame) {
        if (frame != 4) return;
        const auto* icon = Drawn("TX_nametool");
        ASSERT_TRUE(icon);
        // The icon is 32 wide and starts 80 units left of the finger, which puts its centre 64
        // units to the left.
        EXPECT_FLOAT_EQ(icon->rect.x, 1110 * wr - 80);
        EXPECT_FLOAT_EQ(icon->rect.y, (kHeight - 510) * hr - 80);
        EXPECT_FLOAT_EQ(icon->rect.width, 32);
    });
    EXPECT_EQ(keyboard->LAST_OD.lock(), middle) << "the finger is off the structure, the icon's centre on it";
    EXPECT_TRUE(middle->AdH.flashing);
}

// The stored key and not the counter blocks the second showing: the counter is put back to 0 and
// still nothing is queued. A forced call shows the three messages each time and does not write the
// key, so it does not use up the one normal showing.
TEST_F(PointerOverlay, TheControlsAdviceShowsOncePerInstallationUnlessForced) {
    auto& store = platform::SettingsStore::instance();
    store.deleteKey("CONTROLSFLASH");
    cursor->ControlsAdvice(false);
    EXPECT_EQ(flash->FH.count, 3);
    EXPECT_TRUE(store.hasKey("CONTROLSFLASH"));
    flash->FH.Clear();
    cursor->ControlsAdviceCount = 0; // a later run
    cursor->ControlsAdvice(false);
    EXPECT_EQ(flash->FH.count, 0);

    store.deleteKey("CONTROLSFLASH");
    for (int i = 0; i < 2; ++i) {
        flash->FH.Clear();
        cursor->ControlsAdvice(true);
        EXPECT_EQ(flash->FH.count, 3);
    }
    EXPECT_FALSE(store.hasKey("CONTROLSFLASH"));
}
