// The controller's quiz mode changes and its opening and closing of the error window.
#include "GuiShellFrames.h"

#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/EventArgs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_ERROR.h"
#include "interaction/AA_lib.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {
using KES::GUI_lib::GUIStep;
using KES::GUI_lib::InterfaceWindow;

// The two accessors search the current scene on each call and dereference the result at once, so
// they may be used only after Build has made a shell that has both components.
class QuizAndError : public atlas::test::GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build();
    }
    GUI_BAR& Bar() { return *platform::Scene::current().findComponent<GUI_BAR>(); }
    TEST_Script& Quiz() { return *platform::Scene::current().findComponent<TEST_Script>(); }
};

// Puts the stage, the quiz, the bar and the controller into the state of a running quiz, ends it
// with one call, and checks that each of them is set back. The cases differ only in the side panel
// saved for the return.
TEST_F(QuizAndError, EndingAQuiz) {
    struct Case {
        const char* name;
        InterfaceWindow* saved;
    };
    // Declared outside the loop because the case table keeps its address and the bar is left
    // holding it after the second case.
    InterfaceWindow savedPanel;
    const Case cases[] = {{"no side panel saved: the side panel closes", nullptr},
                          {"the saved side panel reopens", &savedPanel}};
    // Ending the quiz clears what is set here, so each case has to build the whole state again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& stage = KES::Pack::STAGEs().main;
        stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
        stage.quiz_enabled = true;
        auto list = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
        for (int i = 0; i < 2; ++i) {
            list->Labels[static_cast<std::size_t>(i)] = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
            list->Labels[static_cast<std::size_t>(i)]->answered = true;
        }
        stage.LABELs.selectedLL = list;
        // Need not agree with the two labels above; any value other than 0 shows the reset.
        Quiz().AnsweredLabels = 4;
        Quiz().CameraTarget_Position_SAVED = {1, 2, 3};
        Bar().LEFT_windowRectangle = {0, 0, 80, 720};
        InterfaceWindow easyPanel, openPanel;
        // The bar lets go of this panel when the quiz ends, so its final position is read through
        // a pointer kept here. It ends at x = 80, the right edge of the left window, which starts
        // at 0 and is 80 wide.
        auto* easy = &easyPanel;
        Bar().Set_EasyInterface(easy);
        Bar().Set_ExtensionInterface(&openPanel);
        controller->FinalizarTest_ReturnExtension = c.saved;
        controller->GUI_MODALWINDOW = controller->GUI_TESTERRORMAKER = true;
        controller->SetCurrentStep(GUIStep::initializring_test);

        controller->FinalizarTest();
        EXPECT_EQ(stage.StageType, KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer);
        EXPECT_FALSE(stage.quiz_enabled);
        EXPECT_EQ(Quiz().AnsweredLabels, 0);
        EXPECT_EQ(Quiz().CameraTarget_Position, glm::vec3(1, 2, 3));
        EXPECT_FLOAT_EQ(easy->TotalArea.x, 80);
        EXPECT_EQ(Bar().Get_EasyIF(), nullptr);
        // One comparison serves both cases: with null saved the open panel is closed, otherwise
        // the saved one takes its place.
        EXPECT_EQ(Bar().Get_ExtensionIF(), c.saved);
        EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
        EXPECT_FALSE(controller->GUI_MODALWINDOW || controller->GUI_TESTERRORMAKER);
        EXPECT_FALSE(list->Labels[0]->answered || list->Labels[1]->answered);
    }
}

// The same call opens and closes the creator. The quiz starts with leftover values, so the first
// call is seen to clear the mode and the label total as well as to switch the windows.
TEST_F(QuizAndError, OpeningTheQuizCreator) {
    Quiz().Test_MODE = TEST_Script::Test_MODE_t::FindPoint;
    Quiz().TotalVisibleLabels = 5;
    controller->GUI_ZOOM = true;
    controller->OpenTestCreator();
    EXPECT_EQ(Quiz().Test_MODE, TEST_Script::Test_MODE_t::undefined);
    EXPECT_EQ(Quiz().TotalVisibleLabels, 0);
    EXPECT_TRUE(controller->GUI_TESTCREATOR && controller->GUI_LABELS && controller->GUI_TOOLTIP);
    EXPECT_FALSE(controller->GUI_ZOOM);
    EXPECT_EQ(KES::Pack::STAGEs().main.ACT.AA.MouseTool, KES::AA_lib::mouseTool::etiquetando);
    // The second call finds the creator open, closes it and puts the labelling tool away again.
    controller->OpenTestCreator();
    EXPECT_FALSE(controller->GUI_TESTCREATOR);
    EXPECT_EQ(KES::Pack::STAGEs().main.ACT.AA.MouseTool, KES::AA_lib::mouseTool::nothing);
}

// Raises and closes the error through the network layer's events and never calls the controller
// for those two steps, so it also covers the connection between them.
TEST_F(QuizAndError, TheNetworkLayerOpensAndClosesTheErrorWindow) {
    auto& window = *platform::Scene::current().findComponent<GUI_ERROR>();
    // The first argument, false, comes out as ShowBackButton; the window that ErrorMSG opens below
    // has the button.
    KES::Pack::ENLACER().Launch_ErrorFX(
        KES::ERROR_arg(false, "Sin red", "No hay conexión", "", "Ayuda", "https://example.org/help"));
    EXPECT_TRUE(controller->GUI_ERROR);
    ASSERT_TRUE(window.ERROR_data);
    EXPECT_EQ(window.ERROR_data->ErrorTITLE->fullmsg, "Sin red");
    EXPECT_EQ(window.ERROR_data->link1_url, "https://example.org/help");
    EXPECT_FALSE(window.ERROR_data->ShowBackButton);
    const auto first = window.ERROR_data;
    controller->ErrorMSG("Again", "Fresh", "");
    EXPECT_NE(window.ERROR_data, first); // fresh content replaces the open one
    EXPECT_TRUE(window.ERROR_data->ShowBackButton);
    // The window now shows the controller's own message, and the network layer's close event still
    // closes it.
    KES::Pack::ENLACER().Close_ErrorFX();
    EXPECT_FALSE(controller->GUI_ERROR);
}

} // namespace
