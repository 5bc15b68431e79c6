// Committed pointer scripts on the pointer scene: the main panel after a long press, the
// press-and-drag tool pre-selection, the pan from the centre mark, the plane tool's two releases
// and the cut slider's handle.
#include "CutScene.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/gfx/Renderer.h"

#include <gtest/gtest.h>

#include <optional>

namespace atlas::test {
namespace {

using KES::AA_lib::mouseStep;
using KES::AA_lib::mouseTool;

// The fixture adds one shortcut to the scene of CutScene. AA() reaches the pointer state through
// the global GV and returns a reference, so a test can read the current tool and also set it
// before a script plays.
class CentralMenuFrames : public CutScene {
  protected:
    KES::AA_lib::Actions& AA() { return KES::GV::get().STAGEs.main.ACT.AA; }
};

TEST_F(CentralMenuFrames, ALongPressOnAStructureDrawsTheMainPanelWithEachPictureAtItsCell) {
    Play("hold_1s_structure.txt", 2);
    ASSERT_TRUE(bar->CentralMenuOpen());
    EXPECT_EQ(tools->CentralMenu, 0);
    const auto& window = bar->CENT_windowRectangle;
    EXPECT_EQ(window.width, 280.0f);
    EXPECT_EQ(window.height, 120.0f);
    struct Cell {
        const char* picture;
        glm::vec2 at;
    };
    // The offsets step by 40 pixels from the window's corner. A 40 by 40 cell at (120, 40) has its
    // centre at (140, 60), which is the middle of the 280 by 120 window, so TX_Central sits at the
    // panel's centre with the other pictures around it.
    for (const auto& c : {Cell{"TX_CortarPlano", {80, 40}}, Cell{"TX_SetColorWhite", {160, 0}},
                          Cell{"TX_invertir", {160, 80}}, Cell{"TX_Etiquetar", {160, 40}},
                          Cell{"TX_OpacityMode_undefined", {80, 0}}, Cell{"TX_destruir", {80, 80}},
                          Cell{"TX_Central", {120, 40}}}) {
        // Drawn gives a null pointer for a picture that was not drawn, so the assertion has to
        // stop the test before the position is read.
        const auto* r = Drawn(c.picture);
        ASSERT_NE(r, nullptr) << c.picture << " in window 102";
        // Subtracting the window's corner makes the check independent of where on the screen the
        // press opened the panel.
        EXPECT_NEAR(r->placed.x - window.x, c.at.x, 0.5f) << c.picture;
        EXPECT_NEAR(r->placed.y - window.y, c.at.y, 0.5f) << c.picture;
    }
}

TEST_F(CentralMenuFrames, DraggingTheDeleteIconToTheCentreTakesTheToolWithin20Pixels) {
    struct Case {
        const char* fixture;
        mouseTool tool;
        bool open;
    };
    // The two scripts lie on either side of the 20 pixel limit. The first must take the tool and
    // close the menu, the second must change neither.
    for (const auto& c : {Case{"menu_delete_drag_19.txt", mouseTool::destruyendo, false},
                          Case{"menu_delete_drag_25.txt", mouseTool::nothing, true}}) {
        SCOPED_TRACE(c.fixture);
        // The test framework has already built a scene before the body runs. Dropping it and
        // building another gives each script a fresh start, otherwise the tool taken by the first
        // case would still be set in the second. The framework's own TearDown then closes the last
        // scene.
        TearDown();
        SetUp();
        Play(c.fixture);
        EXPECT_EQ(AA().MouseTool, c.tool);
        EXPECT_EQ(bar->CentralMenuOpen(), c.open);
    }
}

TEST_F(CentralMenuFrames, ADragFromTheCentreMarkPansFromItsFirstFrame) {
    // The optional keeps "no drag was seen" apart from "a drag was seen with no tool", which a
    // plain mouseTool starting at nothing could not do.
    std::optional<mouseTool> onFirstDrag;
    Play("menu_pan_from_centre.txt", 0, [&](int) {
        // Only the first dragging frame is recorded. A tool that became panning one frame later
        // would therefore fail the test.
        if (!onFirstDrag && AA().LeftMouseStep == mouseStep::dragging) onFirstDrag = AA().MouseTool;
    });
    ASSERT_TRUE(onFirstDrag.has_value());
    EXPECT_EQ(*onFirstDrag, mouseTool::panning);
    EXPECT_FALSE(bar->CentralMenuOpen());
}

class PlaneToolFrames : public CentralMenuFrames {
  protected:
    void SetUp() override {
        // The scene has to exist first, because the plane object, the tools, the bar and the
        // middle structure used below belong to it.
        CentralMenuFrames::SetUp();
        guide = planeObject->addComponent<platform::Renderer>().get();
        // The guide starts hidden, so seeing it enabled later shows that the plane tool turned it
        // on.
        guide->enabled = false;
        tools->CentralHitPoint = HitOn(*middle);
        bar->CentralFX_center = {960, 540};
        // The tool is set directly, so these scripts start with the plane tool in hand and need no
        // trip through the menu.
        AA().MouseTool = mouseTool::orientando_plano;
    }
    platform::Renderer* guide = nullptr;
};

TEST_F(PlaneToolFrames, AReleaseStartsThePlaneAndAMoveAndASecondReleasePushIt) {
    bool shownWhileOrienting = false;
    // The |= gathers the guide's state over the frames spent in step 2. One visible frame is
    // enough, and hiding it at the end does not erase the result.
    Play("plane_two_releases.txt", 0, [&](int) {
        if (AA().orientando_plano_step == 2) shownWhileOrienting |= guide->enabled;
    });
    EXPECT_TRUE(shownWhileOrienting) << "PLANO1 is shown while the plane is drawn";
    EXPECT_FALSE(guide->enabled);
    EXPECT_EQ(AA().orientando_plano_step, 1);
    EXPECT_EQ(AA().MouseTool, mouseTool::nothing);
    // The plane's normal may point up or down depending on the direction in which the line was
    // drawn, so y is compared by its absolute value while x must be near zero.
    for (auto* od : All()) {
        EXPECT_TRUE(od->AdP.PlanoActivo) << od->gameObject->name;
        // The line drawn across the screen and the view direction span a horizontal plane.
        EXPECT_NEAR(std::abs(od->AdP.FormulaDelPlano_SinOFFSET.y), 1.0f, 1e-3f) << od->gameObject->name;
        EXPECT_NEAR(od->AdP.FormulaDelPlano_SinOFFSET.x, 0.0f, 1e-3f);
    }
    EXPECT_EQ(stater->Requested, 1) << "the after-cut routine records the cut";
}

TEST_F(PlaneToolFrames, ASecondReleaseOverAWindowKeepsThePlaneBeingDrawn) {
    // The probe acts from inside the running script, since the window must appear between the two
    // releases. The test for an open menu stops it from opening the window again on later updates.
    probe->onUpdate = [this] {
        // A window at (1500, 800), opened once the plane is being drawn.
        if (AA().orientando_plano_step != 2 || bar->CentralMenuOpen()) return;
        tools->CentralMenu = 999; // a panel that draws nothing
        bar->SetCENTOnCenterFX({1500, 800});
        bar->SetCentralFX([b = bar](const KES::FxArgs& e) { b->CENT_SuperTools(e); });
    };
    Play("plane_release_over_window.txt");
    // Still being in step 2 with the same tool shows that the release over the window did not
    // count as the second one. The user can go on drawing.
    EXPECT_EQ(AA().orientando_plano_step, 2);
    EXPECT_EQ(AA().MouseTool, mouseTool::orientando_plano);
    EXPECT_TRUE(guide->enabled);
    for (auto* od : All())
        EXPECT_FALSE(od->AdP.PlanoActivo) << od->gameObject->name;
}

class SliderFrames : public CentralMenuFrames {
  protected:
    void SetUp() override {
        CentralMenuFrames::SetUp();
        extension->Generate_InterfaceWindows();  // as at the end of the welcome step
        tools->CentralHitPoint = HitOn(*middle); // before the cut: picks see through it
        // Right along x and forward along z give the cross product (0, -1, 0), so this is a
        // horizontal plane through the origin. The formula has to be worked out from these vectors
        // before the objects are updated with it.
        plane->Origin = {0, 0, 0};
        plane->Vright = {1, 0, 0};
        plane->Vforward = {0, 0, 1};
        plane->Hallar_Formula_del_plano();
        plane->actualizar_objetos();
        tools->OpenDeslizador();
        Frames(2);
    }
};

// A guided tour keeps its timeline panel open: a cut still shows the slider.
TEST_F(CentralMenuFrames, ACutShowsTheSliderOverAnOpenFloatingPanel) {
    extension->Generate_InterfaceWindows();
    bar->Set_EasyInterface(&extension->IF_EXT_TIMELINE_easy);
    tools->OpenDeslizador();
    EXPECT_EQ(bar->Get_EasyIF(), &extension->IF_EXT_DESLIZADOR);
    // Opening it a second time must leave the slider in place, so the call is not a toggle.
    tools->OpenDeslizador();
    EXPECT_EQ(bar->Get_EasyIF(), &extension->IF_EXT_DESLIZADOR);
}

TEST_F(SliderFrames, ATapOnTheHandleHintsForTenSecondsAndStartsNothing) {
    ASSERT_EQ(bar->Get_EasyIF(), &extension->IF_EXT_DESLIZADOR);
    Play("slider_tap.txt");
    EXPECT_EQ(AA().MouseTool, mouseTool::nothing);
    ASSERT_TRUE(flash->CurrentMsg);
    // The expected text is looked up in the same table instead of being written out here, so a
    // change of wording does not break the test.
    EXPECT_EQ(flash->CurrentMsg->msg, "\n" + KES::TRANS_lib::GuiText(925));
    EXPECT_EQ(flash->CurrentMsg->duration, 10.0f);
    EXPECT_EQ(flash->CurrentMsg->TX, tools->DeslizarPlano.get());
    for (auto* od : All())
        EXPECT_EQ(od->AdP.OFFSET, 0.0f);
}

TEST_F(SliderFrames, ADragOnTheHandleSlidesThePlaneWithTheSliderBelowTheScreen) {
    int sliding = 0;
    // It starts true and can only be turned false, so a single pass with the slider on screen
    // fails the test.
    bool parked = true;
    Play("slider_drag.txt", 0, [&](int) {
        // The post-increment counts each sliding pass and exempts the first: with sliding at 0 the
        // position is not checked, from 1 onwards it is.
        if (AA().MouseTool != mouseTool::deslizando_plano) return;
        // The slide starts in the pass that drew the handle; the window parks from the next one.
        if (sliding++ > 0)
            parked &= extension->IF_EXT_DESLIZADOR.TotalArea.y >
                      static_cast<float>(controller->ScreenHeightCorrected);
    });
    // At least three sliding passes mean at least two were checked. Without this, parked could
    // stay true just because nothing was looked at.
    EXPECT_GT(sliding, 2);
    EXPECT_TRUE(parked) << "the slider hides while it is used";
    EXPECT_EQ(AA().MouseTool, mouseTool::nothing) << "the release ends the slide";
    // The vertical coordinate grows downwards here, so a value under the screen height means the
    // slider has come back into view.
    EXPECT_LT(extension->IF_EXT_DESLIZADOR.TotalArea.y,
              static_cast<float>(controller->ScreenHeightCorrected));
    for (auto* od : All())
        EXPECT_NE(od->AdP.OFFSET, 0.0f) << od->gameObject->name;
    EXPECT_GE(stater->Requested, 1) << "one snapshot at the release";
}

} // namespace
} // namespace atlas::test
