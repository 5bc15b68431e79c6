// The quiz's floating panels: the asked name (find-point), the list of names to pick
// (find-word), the results, each with the exit button and the right and wrong counters; and the
// placing of the panel clear of the asked label.
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/FxHandler.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/InterfaceWindow.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiStyle.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using KES::LABELS_lib::LabelPtr;
using platform::Gui;
using platform::GuiRect;

// Looked up on each call and null when the component is missing, so callers test the result before
// use.
GUI_CONTROLLER* Controller(const GUI_MODALWINDOW& self) {
    return self.sceneObject().getComponent<GUI_CONTROLLER>().get();
}

::TEST_Script* Quiz(const GUI_MODALWINDOW& self) {
    auto* gui = Controller(self);
    return gui ? gui->TEST_Script_ : nullptr;
}

// A label is asked and answers remain.
bool Asking(const ::TEST_Script& quiz) {
    return quiz.AnsweredLabels < quiz.TotalVisibleLabels && quiz.CurrentLabelIndex != -1;
}

// Stops at the first empty or NULL_ entry instead of skipping it: that entry marks the end of the
// used part of the list, and whatever follows is not visited.
template <class F> void EachListed(F&& f) {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return;
    for (const auto& label : list->Labels) {
        if (!label || label->NULL_) break;
        f(label);
    }
}

} // namespace

void GUI_MODALWINDOW::Show_Test_Exit(const GuiRect& WindowRect) {
    auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
    const bool pressed =
        Gui::button({WindowRect.width - 25, 10, 20, 20}, platform::GuiContent(Gui::icon("gui_next")),
                    Gui::style("b_transparent"));
    // Escape is consulted only when the button was not pressed; either one ends the quiz.
    if (!pressed && !(keyboard && keyboard->CheckESC())) return;
    if (keyboard) keyboard->ListenESC_counter = 0;
    if (auto* gui = Controller(*this)) gui->FinalizarTest();
}

void GUI_MODALWINDOW::Show_Test_Answers_ICONS(const GuiRect& Area) {
    const ::TEST_Script* quiz = Quiz(*this);
    const int right = quiz ? quiz->AnsweredCorrect : 0;
    // Wrong answers are not counted separately: 7 answered with 5 correct gives 2. Without a quiz
    // both counters show 0.
    const int wrong = quiz ? quiz->AnsweredLabels - quiz->AnsweredCorrect : 0;
    // Inside the group, positions are relative to Area, so the two boxes of 40 fill the 80 that
    // callers pass. The group must be closed again below, or later controls would be shifted too.
    Gui::beginGroup(Area);
    Gui::box({0, 0, 40, 20}, platform::GuiContent(std::to_string(right), Gui::icon("gui_testcreator_OK")),
             Gui::style("test_counter_green"));
    Gui::box({40, 0, 40, 20}, platform::GuiContent(std::to_string(wrong), Gui::icon("gui_testcreator_WRONG")),
             Gui::style("test_counter_red"));
    Gui::endGroup();
}

void GUI_MODALWINDOW::Show_FindWord_Test(const GuiRect& WindowRect) {
    const float W = WindowRect.width, H = WindowRect.height;
    Show_Test_Exit(WindowRect);
    ::TEST_Script* quiz = Quiz(*this);
    auto* gui = Controller(*this);
    // Once nothing is left to ask, the list goes away, but the exit button and the counters are
    // still drawn.
    if (quiz && gui && Asking(*quiz)) {
        DragHelper& DH = DH_FindWord;
        DH.RECT_EXT = {10, 50, W + 20, H - 50};
        // Allows 45 for each label still unanswered, the same pitch as the rows: 12 labels with 4
        // answered give 360, and the list shrinks as the quiz goes on.
        DH.RECT_int = {0, 0, DH.RECT_EXT.width - 30,
                       static_cast<float>(quiz->TotalVisibleLabels - quiz->AnsweredLabels) * 45};
        // RECT_EXT is relative to the window, whereas this rectangle has the window's own position
        // added.
        DH.RECT_ACTIVE = {WindowRect.x + DH.RECT_EXT.x, WindowRect.y + DH.RECT_EXT.y, DH.RECT_EXT.width - 20,
                          DH.RECT_EXT.height};
        DH.FxH =
            std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { Make_DragableArea_FindWord(e); });
        gui->DraggableScrollView(DH);
        AsegurarVisibilidad(quiz->QuestionedLabel());
    }
    Show_Test_Answers_ICONS({W - 80, 10, 80, 20});
}

void GUI_MODALWINDOW::Make_DragableArea_FindWord(const KES::FxArgs&) {
    ::TEST_Script* quiz = Quiz(*this);
    const auto& style = Gui::style("test_black");
    int k = 0;
    // k advances only for labels still unanswered, so the rows close up without gaps and match the
    // height set in Show_FindWord_Test.
    EachListed([&](const LabelPtr& label) {
        if (label->answered) return;
        const GuiRect row{10, 45.0f * static_cast<float>(k++), DH_FindWord.RECT_int.width - 20, 40};
        // A press that ends a flick of the list is no answer: the release frame itself is no
        // longer dragging, the frame before it was.
        const bool flick = DH_FindWord.dragging || DH_FindWord.LAST_dragging;
        // The button is evaluated first, so the row is drawn during a flick as well and merely its
        // press is dropped.
        if (Gui::button(row, platform::GuiContent(label->texto.TransMsg), style) && !flick && quiz)
            quiz->Comprobar_Respuesta(label);
    });
}

void GUI_MODALWINDOW::Show_FindPoint_Test(const GuiRect& WindowRect) {
    Show_Test_Exit(WindowRect);
    ::TEST_Script* quiz = Quiz(*this);
    if (quiz && Asking(*quiz)) {
        // There may be no label for the question; the name is then blank and the width falls back
        // to 320.
        const auto asked = quiz->QuestionedLabel();
        const std::string name = asked ? asked->texto.TransMsg : std::string();
        (void)Gui::button({10, 0, Get_QuestionedLabel_width() + 10, 40}, platform::GuiContent(name),
                          Gui::style("test_black"));
        AsegurarVisibilidad(asked);
    }
    Show_Test_Answers_ICONS({WindowRect.width - 110, 10, 80, 20});
}

void GUI_MODALWINDOW::Show_Wrong_Answers(const GuiRect& WindowRect) {
    Show_Test_Exit(WindowRect);
    Show_Test_Answers_ICONS({WindowRect.width - 110, 10, 80, 20});
}

// The width of the asked name, capped so that 140 of the main area stays free: a text of 500 in an
// area of 600 gives 460, and one of 200 stays 200. With no label asked the result is 320.
float GUI_MODALWINDOW::Get_QuestionedLabel_width() const {
    const ::TEST_Script* quiz = Quiz(*this);
    const auto asked = quiz ? quiz->QuestionedLabel() : nullptr;
    if (!quiz || quiz->CurrentLabelIndex == -1 || !asked) return 320;
    const float text = Gui::style("test_black").calcSize(platform::GuiContent(asked->texto.TransMsg)).x;
    const auto* gui = Controller(*this);
    const float widest = gui ? gui->MainArea.width - 140 : text;
    return std::min(text, widest);
}

// Puts the panel at the bottom first, then at the top if the asked label would lie beneath it.
// Starting again from the bottom on each call lets the panel come back down once the label is
// clear of it.
void GUI_MODALWINDOW::AsegurarVisibilidad(const LabelPtr& QuestionedLabel) {
    auto* gui = Controller(*this);
    auto* easy = gui && gui->GUI_BAR_Script ? gui->GUI_BAR_Script->Get_EasyIF() : nullptr;
    if (!easy) return;
    const GuiRect& MA = gui->MainArea;
    const float SH = static_cast<float>(gui->ScreenHeightCorrected);
    const bool tall = SH >= 480;
    // With MA.y at 0 and both heights at 800, the panel goes to 800 - 40 - 120 = 640, or to 120
    // when moved up. On a screen of 400 the margin is dropped and the two places are 360 and 0.
    easy->TotalArea.y = tall ? MA.y + MA.height - 40 - 0.15f * MA.height : MA.y + MA.height - 40;
    if (!QuestionedLabel) return;
    // Label positions count y from the bottom, so y is flipped to match the panel's rectangle
    // before the two are compared.
    const glm::vec2 at{QuestionedLabel->Screen_Actual_Position.x * gui->ScreenWidthRel,
                       SH - QuestionedLabel->Screen_Actual_Position.y * gui->ScreenHeightRel};
    if (easy->TotalArea.contains(at)) easy->TotalArea.y = tall ? 0.15f * MA.height : 0;
}

void GUI_MODALWINDOW::Make_DragableArea_WorngAnswers(const KES::FxArgs&) {
    ::TEST_Script* quiz = Quiz(*this);
    const auto& style = Gui::style("test_red");
    int k = 0;
    EachListed([&](const LabelPtr& label) {
        // Lists labels answered wrongly and also those not answered at all; k skips the correct
        // ones, so the rows stay contiguous.
        if (label->answered && label->answer_correct) return;
        const GuiRect row{0, 45.0f * static_cast<float>(k++), DH_WrongAnswers.RECT_int.width - 10, 40};
        if (!Gui::button(row, platform::GuiContent(label->texto.TransMsg), style)) return;
        // Marks the label and resets the camera view, so a pressed name can be found in the
        // picture; the row stays in the list.
        label->flashing = 1;
        if (quiz) (void)quiz->Reset_CameraView();
        platform::Log::message("Flashing  " + label->texto.TransMsg);
    });
    // Cleared whenever the list is drawn, whether or not a row was pressed.
    if (auto* gui = Controller(*this)) gui->GUI_WRONGANWERSINDICATOR = false;
}

void GUI_MODALWINDOW::Show_Test_Drag(const GuiRect& WindowRect) {
    Gui::drawTexture({WindowRect.width - 42, 10, 32, 32}, gui_drag.get());
}

void GUI_MODALWINDOW::Show_Test_ResetCameraView(const GuiRect& WindowRect) {
    // Centred by taking half its size off the middle: a window 400 wide puts the button from 184
    // to 216.
    if (!Gui::button({WindowRect.width / 2 - 16, 10, 32, 32},
                     platform::GuiContent(Gui::icon("gui_camerareset")), Gui::style("b_transparent")))
        return;
    if (::TEST_Script* quiz = Quiz(*this)) (void)quiz->Reset_CameraView();
}
