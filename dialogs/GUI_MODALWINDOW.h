#pragma once
// The modal windows (on "GUI"): the editors, quiz windows, loading bar and error report. So far
// the on-load message status that the window manager styles its window by, and the content
// routines of the panels, which draw nothing yet.
#include "gui/DragHelper.h"
#include "gui/GUI_lib.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace KES {
class FxArgs;
namespace GUI_lib {
struct InterfaceWindow;
}
namespace TASK_lib {
class MultiTASK;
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

    // The loading bar, the on-load message and the error report use these.
    std::string TRANS_downloading;
    float LoadingTime = 0;
    float datasize = 0;
    std::shared_ptr<KES::TASK_lib::MultiTASK> LoadingComp_MT;
    std::string anatomicalError, softwareError, emailerOfError;
    KES::GUI_lib::GUIStep ReturnTO_GUIStep = KES::GUI_lib::GUIStep::undefined;

    // The loading panel and its bar (dialogs/LoadingBar.cpp).
    void Show_Loading(const platform::GuiRect& WindowRect);
    void CreateLoadingBar(const platform::GuiRect& Area);
    void Show_EditionLabel(const platform::GuiRect&) {}
    void Show_EditionColorBalls(const platform::GuiRect&) {}
    // The error report form, its send routine and its text (dialogs/ErrorReport.cpp).
    void Show_ErrorREPORT(const platform::GuiRect& WindowRect);
    void Send_Error(const std::string& msg);
    std::string AppendErrorInfo(const std::string& msg);
    void Show_FindWord_Test(const platform::GuiRect&) {}
    void Show_FindPoint_Test(const platform::GuiRect&) {}
    void Show_Wrong_Answers(const platform::GuiRect&) {}
    // The on-load message window and its editing panel (dialogs/OnLoadMessage.cpp).
    void MakeONLOADMSG_easy(const platform::GuiRect& WindowRect);
    void close_ONLOADMSG_easy();
    void Make_ONLOADMSG(const KES::FxArgs& e);
    // Asks for the numbered translations the scene's on-load message refers to.
    void AskOnLoadTranslations();
    // The width of the asked label's text; no quiz asks one yet.
    float Get_QuestionedLabel_width() const { return 0; }
};
