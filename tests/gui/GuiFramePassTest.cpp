// The controller's GUI pass as the recorder sees it, its viewport records and its helpers.
#include "GuiShellFrames.h"

#include "annotation/GUI_LabelsRenderer.h"
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

namespace {
using KES::GUI_lib::GUIStep;
using platform::GuiControlKind;
using platform::GuiRect;
using Rect = KES::GV_packs::Rect;

// Both helpers look their target up again at each call and keep no pointer. Bar() dereferences
// what the scene finds, so it may be used only once Build has added the GUI_BAR.
class GuiFramePass : public atlas::test::GuiShellFrames {
  protected:
    GUI_BAR& Bar() { return *platform::Scene::current().findComponent<GUI_BAR>(); }
    KES::GV_packs::CAMARA& Cam() { return KES::Pack::STAGEs().main.CAMARA; }
};

// Compares with float tolerance because the relative rectangles are quotients such as 32 / 1280.
// EXPECT does not stop the test, so one run shows each field that differs.
void ExpectRect(const Rect& r, const Rect& e) {
    EXPECT_FLOAT_EQ(r.x, e.x);
    EXPECT_FLOAT_EQ(r.y, e.y);
    EXPECT_FLOAT_EQ(r.width, e.width);
    EXPECT_FLOAT_EQ(r.height, e.height);
}

// The bar takes 32 of the 1280 pixels and leaves a stage 1248 wide. Inset by the margin on each
// side, the frame starts at 32 + 72 = 104 and measures 1248 - 144 = 1104 by 720 - 144 = 576. The
// stage's centre is 32 + 1248 / 2 = 656 across and 360 down.
TEST_F(GuiFramePass, DissectionFramesTheStageThenScalesAndRestores) {
    Build(1280, 720, 96);
    // In dissection a folded bar keeps its button width.
    Bar().LEFT_windowRectangle = {0, 0, 32, 720};
    controller->SetCurrentStep(GUIStep::dissection);
    Frame();
    Frame();
    const auto& controls = LastPass().controls;
    // An assertion that stops the test, since front(), [1] and back() below need a list with a
    // separate first, second and last control.
    ASSERT_GE(controls.size(), 3u);
    // Left bar 32 wide, margin min(0.1 x 1248, 0.1 x 720) = 72.
    ExpectRect(Cam().ScreenFrustrum, {104, 72, 1104, 576});
    ExpectRect(Cam().ScreenViewport_absolute, {32, 0, 1248, 720});
    ExpectRect(Cam().ScreenViewport_relative, {32.0f / 1280, 0, 1248.0f / 1280, 1});
    EXPECT_EQ(Cam().CameraScreenCenter, glm::vec2(656, 360));
    EXPECT_EQ(controls.front().kind, GuiControlKind::Box);
    EXPECT_EQ(controls.front().style, "FrustumFrame");
    EXPECT_EQ(controls.front().screen, (GuiRect{104, 72, 1104, 576}));
    // The frame box comes before the first matrix change, so it is recorded in real screen pixels.
    // The pass has to end on another change that puts the original matrix back, or components
    // drawing later in the same frame would inherit the controller's scale.
    EXPECT_EQ(controls[1].kind, GuiControlKind::MatrixChange);
    EXPECT_EQ(controls.back().kind, GuiControlKind::MatrixChange);
    EXPECT_EQ(controller->CorrectedMatrix, glm::mat4(1.0f)); // 96 dpi needs no scaling
    EXPECT_EQ(controller->OriginalMatrix, glm::mat4(1.0f));
    // The main area and the stage area are the whole region right of the bar. The 72 pixel margin
    // belongs to the frame alone and must not shrink them.
    EXPECT_EQ(controller->MainArea, (GuiRect{32, 0, 1248, 720}));
    ExpectRect(Cam().StageArea, {32, 0, 1248, 720});
    const auto* camera = platform::Camera::main();
    // The camera takes the viewport as fractions of the screen, not as pixels.
    EXPECT_FLOAT_EQ(camera->rect.x, 32.0f / 1280);
}

// The virtual screen is the real one divided by the scale: 1280 / 1.25 = 1024 and 720 / 1.25 =
// 576. The matrix carries the inverse factor, 1.25, so a control laid out in virtual pixels fills
// the same real screen.
TEST_F(GuiFramePass, AScaledPassDrawsInVirtualPixels) {
    Build(1280, 720, 96);
    controller->GUIScale = 1.25f;
    controller->SetCurrentStep(GUIStep::dissection);
    Frame();
    EXPECT_EQ(controller->ScreenWidthCorrected, 1024);
    EXPECT_EQ(controller->ScreenHeightCorrected, 576);
    EXPECT_FLOAT_EQ(controller->CorrectedMatrix[0][0], 1.25f);
    EXPECT_FLOAT_EQ(controller->CorrectedMatrix[1][1], 1.25f);
    EXPECT_EQ(controller->OriginalMatrix, glm::mat4(1.0f));
    // Position and size are treated in opposite ways. The position is divided by the scale and y
    // is counted from the other edge: 100 / 1.25 = 80 across and 576 - 80 = 496 down. The size is
    // multiplied: 50 x 1.25 = 62.5 and 40 x 1.25 = 50.
    const GuiRect r = controller->CorrectRectangle({100, 100, 50, 40});
    EXPECT_EQ(r, (GuiRect{80, 576 - 80, 62.5f, 50}));
}

// In this step the viewport records and the camera part ways: the records still leave out the 100
// pixel bar (1280 - 100 = 1180), while the camera renders over its full target, 0 to 1.
TEST_F(GuiFramePass, PreviewCaptureDrawsNothingAndSetsTheCaptureViewport) {
    Build(1280, 720, 96);
    Bar().LEFT_windowRectangle = {0, 0, 100, 720};
    controller->SetCurrentStep(GUIStep::dissection);
    // A normal frame first, so the capture frame has to undo a camera rectangle that began at the
    // bar, and not merely keep a default.
    Frame();
    controller->SetCurrentStep(GUIStep::creatingTexturePreview);
    Frame();
    EXPECT_TRUE(LastPass().controls.empty());
    ExpectRect(Cam().ScreenViewport_absolute, {100, 0, 1180, 720});
    ExpectRect(Cam().ScreenViewport_relative, {100.0f / 1280, 0, 1180.0f / 1280, 1});
    const auto* camera = platform::Camera::main();
    EXPECT_FLOAT_EQ(camera->rect.x, 0);
    EXPECT_FLOAT_EQ(camera->rect.width, 1);
    // Labels are switched off through their component, as an empty control list says nothing about
    // what that renderer draws itself.
    EXPECT_FALSE(platform::Scene::current().findComponent<GUI_LabelsRenderer>()->enabled);
}

// The margin is a tenth of the smaller side of the free area. With a bar of 100 and a panel of 300
// the free area starts at 400 and is 880 wide, so min(88, 72) = 72 and the frame runs from 472
// over 880 - 144 = 736. In the last row only 1280 - 1200 = 80 pixels are free, less than 128: the
// viewport falls back to the whole screen, yet the frame is still cut from the strip, with margin
// 8, start 1208 and width 64.
TEST_F(GuiFramePass, StageAreaTable) {
    struct Case {
        const char* name;
        float leftBar;
        bool hidden;
        float panel;
        Rect frustum, relative;
    };
    const Case cases[] = {
        {"no bar, no panel", 0, false, 0, {72, 72, 1136, 576}, {0, 0, 1, 1}},
        {"hidden bar", 100, true, 0, {72, 72, 1136, 576}, {0, 0, 1, 1}},
        {"bar and panel", 100, false, 300, {472, 72, 736, 576}, {400.0f / 1280, 0, 880.0f / 1280, 1}},
        {"under a tenth of the screen: the whole screen", 900, false, 300, {1208, 8, 64, 704}, {0, 0, 1, 1}},
    };
    Build(1280, 720, 96);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bar().LEFT_windowRectangle = {0, 0, c.leftBar, 720};
        Bar().LeftBarHidden = c.hidden;
        // The panel starts where the bar ends, so the two widths add up to the left edge of the
        // stage. It lives for one round, and the bar is given the new pointer before the frustum
        // is computed.
        KES::GUI_lib::InterfaceWindow panel{"panel", {c.leftBar, 0, c.panel, 720}};
        Bar().Set_ExtensionInterface(c.panel > 0 ? &panel : nullptr);
        // Called directly instead of through Frame(), so the rectangles come from the values just
        // set and no other component's update can alter them in between.
        controller->GenerateScreenFrustrum();
        ExpectRect(Cam().ScreenFrustrum, c.frustum);
        ExpectRect(Cam().ScreenViewport_relative, c.relative);
    }
}

// The browser's list stands beside the scene; over the right half, or as the puzzle's thumbnail
// column at the right edge, it lies over the scene, which keeps the screen from the left bar on.
TEST_F(GuiFramePass, BrowserPanelTable) {
    using Interfaz = GUI_BROWSER::Interfaz;
    struct Case {
        const char* name;
        Interfaz kind;
        bool createpuzzle;
        GuiRect area;
        Rect frustum, relative;
    };
    // Beside the list the stage starts at 100 + 350 = 450 and is 830 wide, which makes the frame
    // 830 - 144 = 686. When the panel lies over the scene, the stage starts at the bar: 1180 wide,
    // with a frame of 1180 - 144 = 1036 from 172.
    const Rect beside{100.0f + 350 + 72, 72, 686, 576}, besideRelative{450.0f / 1280, 0, 830.0f / 1280, 1};
    const Rect over{172, 72, 1036, 576}, fromTheBar{100.0f / 1280, 0, 1180.0f / 1280, 1};
    // The third row mixes the two results: a page loading over the right half still narrows the
    // frame by its 350 pixels, while the viewport keeps everything from the bar on. The last two
    // rows share one area and one outcome, reached once by the puzzle kind and once by the
    // createpuzzle flag on a loading page.
    const Case cases[] = {
        {"the list beside the left bar",
         Interfaz::browser,
         false,
         {100, 0, 350, 720},
         beside,
         besideRelative},
        {"a page loading at the left", Interfaz::loading, false, {100, 0, 350, 720}, beside, besideRelative},
        {"a page loading over the right half",
         Interfaz::loading,
         false,
         {700, 0, 350, 720},
         beside,
         fromTheBar},
        {"the puzzle's column", Interfaz::puzzle, false, {1158, 0, 122, 720}, over, fromTheBar},
        {"a puzzle page loading", Interfaz::loading, true, {1158, 0, 122, 720}, over, fromTheBar},
    };
    // Has to be set before Build, which calls it once, just before the scene starts. Set later, it
    // would add no browser and the lookup below would find none.
    extraComponents = [](platform::SceneObject& gui) { gui.addComponent<GUI_BROWSER>(); };
    Build(1280, 720, 96);
    auto& browser = *platform::Scene::current().findComponent<GUI_BROWSER>();
    auto& panels = *platform::Scene::current().findComponent<GUI_EXTENSION>();
    Bar().LEFT_windowRectangle = {0, 0, 100, 720};
    Bar().LeftBarHidden = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        browser.interfaz = c.kind;
        browser.fw->createpuzzle = c.createpuzzle;
        panels.IF_EXT_BROWSER.TotalArea = c.area;
        Bar().Set_ExtensionInterface(&panels.IF_EXT_BROWSER);
        controller->GenerateScreenFrustrum();
        ExpectRect(Cam().ScreenFrustrum, c.frustum);
        ExpectRect(Cam().ScreenViewport_relative, c.relative);
        // The centre follows the viewport and not the frame. For the page over the right half it
        // is 100 + 1180 / 2 = 690, whereas the middle of the frame lies at 522 + 686 / 2 = 865.
        EXPECT_FLOAT_EQ(Cam().CameraScreenCenter.x, (c.relative.x + c.relative.width / 2) * 1280);
    }
}

// A width of zero would make the relative sizes divide by zero, so such a frame must leave the
// records as the last good frame set them. Only the reported screen changes here; the GUI pass
// itself still begins with the size given to Build.
TEST_F(GuiFramePass, AScreenWithoutAreaKeepsTheLastRecords) {
    Build(1280, 720, 96);
    Frame();
    const Rect before = Cam().ScreenViewport_absolute;
    const glm::vec2 centre = Cam().CameraScreenCenter;
    platform::SystemInfo::setScreen(0, 720, 96);
    Frame();
    ExpectRect(Cam().ScreenViewport_absolute, before);
    EXPECT_EQ(Cam().CameraScreenCenter, centre);
    EXPECT_EQ(controller->ScreenWidthCorrected, 1280);
    EXPECT_FLOAT_EQ(controller->ScreenWidthRel, 1);
}

TEST_F(GuiFramePass, UnfocusDropsTheKeyboardFocus) {
    Build(1280, 720, 96);
    bool focus = true;
    // The name has to be set before the text field, because it applies to the next control. Focus
    // is requested in the first frame only; asking again in each frame would win the focus back
    // and hide the effect of unfocus.
    drawer->draw = [&] {
        platform::Gui::setNextControlName("field");
        platform::Gui::textField({10, 10, 200, 24}, "text");
        if (focus) platform::Gui::focusControl("field");
        focus = false;
    };
    Frame();
    Frame();
    // Proves that the field really held the focus, without which the zero expected below would
    // mean nothing.
    ASSERT_NE(LastPass().keyboardControl, 0);
    controller->unfocus = true;
    Frame();
    Frame();
    EXPECT_EQ(LastPass().keyboardControl, 0);
    // The request is used up once served. If it stayed set, no field could keep the focus
    // afterwards.
    EXPECT_FALSE(controller->unfocus);
}

TEST_F(GuiFramePass, ModeAndSwitches) {
    Build(1280, 720, 96);
    auto& bar = Bar();
    const int before = bar.VisibilityChecks;
    controller->SetCurrentStep(GUIStep::dissection);
    controller->SetCurrentStep(GUIStep::dissection);
    // Setting the step that is already current still runs the visibility check: two calls, two
    // checks. The count is taken relative to `before`, as building the scene may already have
    // added some.
    EXPECT_EQ(bar.VisibilityChecks, before + 2);
    // The numeric values of the steps are fixed, so a new step must not shift the existing ones.
    EXPECT_EQ(static_cast<int>(controller->GetCurrentStep()), 3);
    EXPECT_EQ(static_cast<int>(GUIStep::IMGCREATOR), 18);
    EXPECT_EQ(static_cast<int>(GUIStep::SyncCache), 40);
    // The argument works in reverse: true clears the six switches and false sets them.
    controller->SetAllGuiTextures(true);
    EXPECT_FALSE(controller->GUI_HEADER || controller->GUI_ZOOM || controller->GUI_STATER ||
                 controller->GUI_OPCIONES || controller->GUI_TIMER || controller->GUI_TOOLS);
    controller->SetAllGuiTextures(false);
    EXPECT_TRUE(controller->GUI_HEADER && controller->GUI_ZOOM && controller->GUI_STATER &&
                controller->GUI_OPCIONES && controller->GUI_TIMER && controller->GUI_TOOLS);
    auto& enlacer = KES::Pack::ENLACER();
    // Hidden only for the middle value: a speed of 0 shows the warning, 5000 hides it and 20000
    // shows it again, so the check has both a lower and an upper bound.
    for (const auto& [speed, shown] :
         {std::pair{0.0f, true}, std::pair{5000.0f, false}, std::pair{20000.0f, true}}) {
        enlacer.AverageSpeed = speed;
        controller->Check_GUI_SPEED();
        EXPECT_EQ(controller->GUI_SPEED, shown) << speed;
    }
}

} // namespace

namespace {

// The orientation cube waits hidden through the home page and shows at the top right, clear of
// the right bar at the bottom, once a 3D scene is on.
TEST_F(GuiFramePass, TheOrientationCubeWaitsForA3DSceneAndSitsAtTheTopRight) {
    // Created before Build so that the cube is already in the scene when the components start.
    auto cube = platform::Scene::current().createObject("OrientationCube");
    auto renderer = cube->addComponent<platform::Renderer>();
    Build(1280, 720, 96);
    controller->OrientationEnabled = true;
    Frame();
    EXPECT_FALSE(renderer->enabled);
    // Hiding the cube touches only its renderer. The switch stays on, which lets the cube appear
    // by itself once the stage type changes.
    EXPECT_TRUE(controller->OrientationEnabled);
    KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    KES::Pack::STAGEs().main.CAMARA.distance = 50;
    Frame();
    EXPECT_TRUE(renderer->enabled);
    // Projected through the main camera, so the check holds for the place on screen whatever world
    // position the controller chose.
    const glm::vec3 at = platform::Camera::main()->worldToScreenPoint(cube->transform.position);
    EXPECT_GT(at.x, 1200);
    EXPECT_GT(at.y, 720 - 60); // counted from the bottom: near the top edge
}

} // namespace
