#pragma once
// The modal windows (on "GUI"): the editors, quiz windows, loading bar and error report. So far
// the on-load message status that the window manager styles its window by, and the content
// routines of the panels, which draw nothing yet.
#include "gui/DragHelper.h"
#include "platform/scene/Component.h"

#include <memory>

namespace KES {
class FxArgs;
namespace GUI_lib {
struct InterfaceWindow;
}
namespace LABELS_lib {
class ATLAS_Labels;
}
} // namespace KES
namespace platform {
struct GuiRect;
}

class GUI_MODALWINDOW : public platform::Component {
  public:
    // Scroll states of the editors' lists and the quiz windows.
    DragHelper DH_RadiusPLUS, DH_RadiusLESS, DH_FindWord, DH_WrongAnswers;
    enum class Onloadmsg_status { minimized = 0, showing = 1, editing = 2 };
    Onloadmsg_status onloadmsg_status = Onloadmsg_status::showing;

    void Show_Loading(const platform::GuiRect&) {}
    void Show_EditionLabel(const platform::GuiRect&) {}
    void Show_EditionColorBalls(const platform::GuiRect&) {}
    void Show_ErrorREPORT(const platform::GuiRect&) {}
    void Show_FindWord_Test(const platform::GuiRect& WindowRect);
    void Show_FindPoint_Test(const platform::GuiRect& WindowRect);
    void Show_Wrong_Answers(const platform::GuiRect& WindowRect);
    void MakeONLOADMSG_easy(const platform::GuiRect&) {}
    // The on-load message window's renderer; draws nothing yet.
    void Make_ONLOADMSG(const KES::FxArgs&) {}
    // The quiz windows (QuizWindows.cpp): the exit button, the two counters, the find-word
    // list, the asked name's width, keeping the floating panel off the asked label, and the
    // pieces no window shows (the wrong-answer list, the drag icon, the view-reset button).
    float Get_QuestionedLabel_width() const;
    void Show_Test_Exit(const platform::GuiRect& WindowRect);
    void Show_Test_Answers_ICONS(const platform::GuiRect& Area);
    void Make_DragableArea_FindWord(const KES::FxArgs& e);
    void AsegurarVisibilidad(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& QuestionedLabel);
    void Make_DragableArea_WorngAnswers(const KES::FxArgs& e);
    void Show_Test_Drag(const platform::GuiRect& WindowRect);
    void Show_Test_ResetCameraView(const platform::GuiRect& WindowRect);
};
