// The quiz's floating panels: the asked name, the find-word list, the results, their exit button
// and counters, and the panel kept clear of the asked label.
#include "GuiShellFrames.h"

#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiStyle.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::LabelPtr;
using platform::GuiControlKind;
using platform::GuiRecord;

// Sets up a running quiz in the find-point mode with an empty label list. Each test adds its
// labels, sets the counters by hand, opens a panel and then reads the controls recorded in the
// last GUI pass.
class QuizWindows : public atlas::test::GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build();
        auto& scene = platform::Scene::current();
        quiz = scene.findComponent<TEST_Script>().get();
        bar = scene.findComponent<GUI_BAR>().get();
        panels = scene.findComponent<GUI_EXTENSION>().get();
        modal = scene.findComponent<GUI_MODALWINDOW>().get();
        // Comes before any test takes the address of one of these panels and hands it to the bar.
        panels->Generate_InterfaceWindows();
        auto& stage = KES::Pack::STAGEs().main;
        stage.LABELs.selectedLL = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
        stage.quiz_enabled = true;
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::initializring_test);
        quiz->Usable_Test_MODE = TEST_Script::Test_MODE_t::FindPoint;
    }
    // Adds a label with an id of its own, lb1, lb2 and so on. The tests rely on the order of the
    // calls: the first label added is the one at CurrentLabelIndex 0.
    LabelPtr Add(const std::string& text) {
        auto label = std::make_shared<ATLAS_Labels>();
        label->NULL_ = false;
        label->SetID("lb" + std::to_string(++made));
        label->texto.TransMsg = text;
        KES::Pack::STAGEs().main.LABELs.selectedLL->Anadir_Label(label);
        return label;
    }
    // Clears the side panel, makes the given panel the easy one and runs two frames. Of and
    // ExitShown look at the last pass, so they describe this panel only after Open.
    void Open(KES::GUI_lib::InterfaceWindow& panel) {
        bar->Set_ExtensionInterface(nullptr);
        bar->Set_EasyInterface(&panel);
        Frame();
        Frame();
    }
    // Returns copies in the order they were recorded, so a test can keep using them after further
    // frames have replaced the last pass.
    std::vector<GuiRecord> Of(GuiControlKind kind, const std::string& style) {
        std::vector<GuiRecord> found;
        for (const auto& r : LastPass().controls)
            if (r.kind == kind && r.style == style) found.push_back(r);
        return found;
    }
    // Recognises the exit by its image, whatever its style or caption.
    bool ExitShown() {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.image == "gui_next") return true;
        return false;
    }
    TEST_Script* quiz = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
    GUI_MODALWINDOW* modal = nullptr;
    int made = 0;
};

TEST_F(QuizWindows, TheCountersAddUpToTheAnswers) {
    for (int i = 0; i < 6; ++i)
        Add("L" + std::to_string(i));
    quiz->TotalVisibleLabels = 6;
    // The wrong answers are not stored anywhere here: the red counter has to come from 5 answered
    // less 3 correct, which is 2.
    quiz->AnsweredLabels = 5;
    quiz->AnsweredCorrect = 3;
    for (auto* panel : {&panels->IF_EXT_TEST_easy_FindPoint, &panels->IF_EXT_TEST_easy_FindWord,
                        &panels->IF_EXT_TEST_easy_WrongAnswers}) {
        SCOPED_TRACE(panel->name);
        Open(*panel);
        const auto right = Of(GuiControlKind::Box, "test_counter_green");
        const auto wrong = Of(GuiControlKind::Box, "test_counter_red");
        ASSERT_EQ(right.size(), 1u);
        ASSERT_EQ(wrong.size(), 1u);
        EXPECT_EQ(right[0].caption, "3");
        EXPECT_EQ(wrong[0].caption, "2");
        EXPECT_EQ(right[0].image, "gui_testcreator_OK");
        EXPECT_EQ(wrong[0].image, "gui_testcreator_WRONG");
        EXPECT_TRUE(ExitShown());
    }
}

TEST_F(QuizWindows, WithEveryLabelAnsweredOnlyTheExitAndTheCountersShow) {
    for (int i = 0; i < 3; ++i)
        Add("L" + std::to_string(i))->answered = true;
    quiz->TotalVisibleLabels = quiz->AnsweredLabels = 3;
    // A valid index, so the missing name or list is due to the labels being answered and not to
    // the lack of a current one.
    quiz->CurrentLabelIndex = 1;
    for (auto* panel : {&panels->IF_EXT_TEST_easy_FindWord, &panels->IF_EXT_TEST_easy_FindPoint}) {
        SCOPED_TRACE(panel->name);
        Open(*panel);
        EXPECT_TRUE(Of(GuiControlKind::Button, "test_black").empty());
        EXPECT_TRUE(ExitShown());
        EXPECT_EQ(Of(GuiControlKind::Box, "test_counter_green").size(), 1u);
    }
}

TEST_F(QuizWindows, TheAskedNameIsAtMostTheMainAreaLessOneHundredForty) {
    const auto small = Add("Talus");
    // 400 wide letters, meant to be broader than the area allows; the last check of the loop makes
    // sure of it.
    const auto huge = Add(std::string(400, 'W'));
    quiz->TotalVisibleLabels = 2;
    // With no label asked for, the width falls back to 320.
    quiz->CurrentLabelIndex = -1;
    EXPECT_FLOAT_EQ(modal->Get_QuestionedLabel_width(), 320);
    const struct {
        LabelPtr label;
        bool capped;
    } cases[] = {{small, false}, {huge, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capped);
        // Follows the order of the Add calls above.
        quiz->CurrentLabelIndex = c.label == small ? 0 : 1;
        Open(panels->IF_EXT_TEST_easy_FindPoint);
        const auto names = Of(GuiControlKind::Button, "test_black");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].caption, c.label->texto.TransMsg);
        const float natural =
            platform::Gui::style("test_black").calcSize(platform::GuiContent(c.label->texto.TransMsg)).x;
        // For a main area 1000 wide the cap would be 860. A longer name then gets a button of 870
        // and a shorter one its own text width plus 10.
        const float cap = controller->MainArea.width - 140;
        EXPECT_FLOAT_EQ(names[0].rect.width, (c.capped ? cap : natural) + 10);
        // Makes sure that the short name is really below the cap and the long one above it;
        // otherwise the width check could pass without trying both sides.
        EXPECT_EQ(natural > cap, c.capped);
    }
}

TEST_F(QuizWindows, ThePanelKeepsClearOfTheAskedLabel) {
    const auto label = Add("Talus");
    struct Case {
        const char* name;
        int SH;
        bool under; // the label lies under the panel at the bottom
        float y;
    };
    // At a height of 720 the 40 high panel normally sits at 720 - 40 - 108 = 572 and moves up to
    // 108 when it would cover the label. At 400 there is no margin: it sits at 360 and moves to 0.
    const Case cases[] = {{"tall, clear", 720, false, 720 - 40 - 108},
                          {"tall, under", 720, true, 108},
                          {"short, clear", 400, false, 400 - 40},
                          {"short, under", 400, true, 0}};
    auto& panel = panels->IF_EXT_TEST_easy_FindPoint;
    bar->Set_EasyInterface(&panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->ScreenHeightCorrected = c.SH;
        controller->MainArea = {0, 0, 1280, static_cast<float>(c.SH)};
        // Scales of 1 make panel units and screen pixels the same, so the label's position can be
        // compared directly with the panel's.
        controller->ScreenWidthRel = controller->ScreenHeightRel = 1;
        // The call under test moves this rectangle, so each case starts from the same one.
        panel.TotalArea = {500, 0, 300, 40};
        const float bottom = c.SH >= 480 ? c.SH - 40 - 0.15f * c.SH : c.SH - 40.0f;
        // Screen positions count from the bottom.
        label->Screen_Actual_Position = c.under ? glm::vec2(600, c.SH - bottom - 20) : glm::vec2(100, 300);
        // At 720 the covered label is 128 from the bottom, or 592 from the top, inside the panel's
        // 572 to 612; its x of 600 lies within 500 to 800. The clear label, at x = 100, is left of
        // the panel.
        modal->AsegurarVisibilidad(label);
        EXPECT_FLOAT_EQ(panel.TotalArea.y, c.y);
    }
    // The last case left the panel at the top, so its return to 360 shows that the position is
    // worked out anew and not kept.
    modal->AsegurarVisibilidad(nullptr);
    EXPECT_FLOAT_EQ(panel.TotalArea.y, 400 - 40) << "with none asked the panel is only placed";
}

// A press that moves before its release is a scroll even when it starts on a name, and a press
// without movement is an answer.
TEST_F(QuizWindows, AFlickOfTheFindWordListScrollsWithoutAnsweringAndATapAnswers) {
    for (int i = 0; i < 12; ++i)
        Add("Name " + std::to_string(i));
    quiz->TotalVisibleLabels = 12;
    quiz->CurrentLabelIndex = 0;
    quiz->Usable_Test_MODE = TEST_Script::Test_MODE_t::FindWord;
    Open(panels->IF_EXT_TEST_easy_FindWord);
    const auto rows = Of(GuiControlKind::Button, "test_black");
    ASSERT_GE(rows.size(), 2u);
    const GuiRecord& row = rows[1];
    const int x = static_cast<int>(row.screen.x + row.screen.width / 2);
    // The recorded rectangle counts from the top and the script from the bottom.
    const int y = 720 - static_cast<int>(row.screen.y + row.screen.height / 2);
    // Drags the second name upwards in two steps of 8 pixels, 16 in all, with a frame after each
    // so that the movement is seen before the release.
    Play("move " + std::to_string(x) + " " + std::to_string(y) + "\npress left\nnext\nmove " +
             std::to_string(x) + " " + std::to_string(y + 8) + "\nnext\nmove " + std::to_string(x) + " " +
             std::to_string(y + 16) + "\nnext\nrelease left\nnext\n",
         {}, 3);
    EXPECT_EQ(quiz->AnsweredLabels, 0);
    EXPECT_GT(modal->DH_FindWord.ScrollV2_searched.y, 0.0f);
    // Gives the scroll time to settle, since the tap below is aimed at where the names are
    // afterwards. They have moved, so they are read again and the earlier positions are not used.
    for (int i = 0; i < 30; ++i)
        Frame();
    const auto after = Of(GuiControlKind::Button, "test_black");
    ASSERT_FALSE(after.empty());
    const GuiRecord& tapped = after[0];
    Play("click " + std::to_string(static_cast<int>(tapped.screen.x + 20)) + " " +
             std::to_string(720 - static_cast<int>(tapped.screen.y + tapped.screen.height / 2)) + "\n",
         {}, 2);
    EXPECT_EQ(quiz->AnsweredLabels, 1);
}

TEST_F(QuizWindows, EscapeEndsTheQuiz) {
    Add("Talus");
    quiz->TotalVisibleLabels = 1;
    quiz->CurrentLabelIndex = 0;
    Open(panels->IF_EXT_TEST_easy_FindPoint);
    auto* keyboard = controller->sceneObject().getComponent<GUI_KEYBOARD>().get();
    ASSERT_TRUE(keyboard);
    // Raises the Escape release just around the panel's own drawing and drops it straight after,
    // so the rest of the pass does not see it and the panel alone ends the quiz.
    drawer->draw = [&] {
        auto& AA = KES::Pack::STAGEs().main.ACT.AA;
        keyboard->ListenESC_counter = 5;
        AA.EscapeRELEASED = true;
        modal->Show_FindPoint_Test(panels->IF_EXT_TEST_easy_FindPoint.TotalArea);
        AA.EscapeRELEASED = false;
    };
    Frame();
    // Removed before the next frame, or Escape would come again after the quiz has ended. It also
    // refers to a local variable of this test, so it must not stay behind.
    drawer->draw = {};
    Frame();
    EXPECT_FALSE(KES::Pack::STAGEs().main.quiz_enabled);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    EXPECT_EQ(bar->Get_EasyIF(), nullptr);
    EXPECT_EQ(keyboard->ListenESC_counter, 1) << "counted again from 0";
}

} // namespace
