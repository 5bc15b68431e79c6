// The screen colour pick on a headless screen: the pixel under the pointer, read once the frame
// is finished, becomes the current colour, and in the label editor the edited label's colour;
// a pointer off the screen leaves the colour as it was.
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <memory>

namespace atlas::test {
namespace {

// Width and height of the headless screen in pixels, so valid pointer coordinates end below 64.
constexpr int S = 64;
// Each channel is a whole number of 255ths (51, 153, 102, 255), so an 8-bit screen can hold the
// colour without rounding it.
const glm::vec4 kBackground{0.2f, 0.6f, 0.4f, 1.0f};

// Sets up a real GL context and an otherwise empty scene, so each pixel shows the camera's
// background colour and the expected pick is known in advance.
class GlColorPick : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        // Cleared before the context is made, so no graphics state from an earlier test is carried
        // into the new one.
        platform::resetGraphics();
        context = platform::GlContext::createHeadless(S, S);
        ASSERT_TRUE(context) << "the gl tests need an EGL device with an OpenGL 3.3 core context";
        auto& scene = platform::Scene::current();
        auto gui = scene.createObject("GUI");
        tools = gui->addComponent<GUI_TOOLS>().get();
        modal = gui->addComponent<GUI_MODALWINDOW>().get();
        controller = gui->addComponent<GUI_CONTROLLER>().get();
        auto camera = scene.createObject("Main Camera")->addComponent<platform::Camera>();
        camera->isMain = true;
        camera->backgroundColor = kBackground;
        scene.start();
        // The loop draws only through this hook. Without it no background would reach the screen
        // for the pick to read.
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        // Red differs clearly from the background, so a pick that did nothing can be told from one
        // that worked.
        Stage().ACT.CurrentColor = {1, 0, 0, 1};
    }
    void TearDown() override {
        // The scene goes before the context, because releasing GL objects needs a context that
        // still exists.
        platform::Scene::reset();
        context.reset();
        platform::resetGraphics();
        FreshGlobals::TearDown();
    }
    static KES::ATLAS_Stage& Stage() { return KES::GV::get().STAGEs.main; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.runFrame(1.0 / 60);
    }
    // Allows one step of an 8-bit channel, the precision that a colour read back from the screen
    // has.
    static void ExpectNear(const glm::vec4& a, const glm::vec4& b) {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(a[i], b[i], 1.0f / 255) << "channel " << i;
    }

    std::unique_ptr<platform::GlContext> context;
    platform::FrameLoop loop;
    GUI_TOOLS* tools = nullptr;
    GUI_MODALWINDOW* modal = nullptr;
    GUI_CONTROLLER* controller = nullptr;
};

// The label changes only when it is the selected one and the editor is the current step, so both
// are set before the click. The pick takes two frames: the first is drawn and read, the second
// hands over the colour, closes the picker and lowers the flag.
TEST_F(GlColorPick, TheFinishedFramesPixelBecomesTheColourOfTheEditedLabel) {
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    Stage().LABELs.selectedLabel = label;
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::EditingLabel);
    modal->show_EditionLabel_showcolorpicker = true;
    KES::GV::get().MOUSE.current_Screen = {10, 20};
    tools->ClickOnColorPicker();
    EXPECT_TRUE(tools->picking);
    tools->ClickOnColorPicker(); // a second start while one runs ends at once
    Frames(1);
    EXPECT_EQ(Stage().ACT.CurrentColor, glm::vec4(1, 0, 0, 1))
        << "read at the end of one frame, taken at the next";
    Frames(1);
    ExpectNear(Stage().ACT.CurrentColor, kBackground);
    ExpectNear(label->color, kBackground);
    EXPECT_FALSE(modal->show_EditionLabel_showcolorpicker);
    EXPECT_FALSE(tools->picking);
}

// In another step the pick still sets the current colour, but the selected label must keep its
// own, compared exactly because nothing may write to it.
TEST_F(GlColorPick, OutsideTheLabelEditorOrOffTheScreenTheLabelKeepsItsColour) {
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    const glm::vec4 own = label->color;
    Stage().LABELs.selectedLabel = label;
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    KES::GV::get().MOUSE.current_Screen = {10, 20};
    tools->ClickOnColorPicker();
    Frames(2);
    ExpectNear(Stage().ACT.CurrentColor, kBackground);
    EXPECT_EQ(label->color, own);

    // Put back to red because the first pick left the background colour there, and a wrong second
    // pick of the same colour would go unnoticed.
    Stage().ACT.CurrentColor = {1, 0, 0, 1};
    // Column 69 lies beyond the 64 pixels of the screen, so there is nothing to read. The flag
    // must still be lowered, or every later pick would end at once as a second start.
    KES::GV::get().MOUSE.current_Screen = {S + 5, 20};
    tools->ClickOnColorPicker();
    Frames(2);
    EXPECT_EQ(Stage().ACT.CurrentColor, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(tools->picking) << "the next pick may start";
}

} // namespace
} // namespace atlas::test
