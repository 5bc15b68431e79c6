#pragma once
// The modal windows (on "GUI"): the contents of the label and colour-ball editors, the quiz
// windows, the loading bar, the on-load message and the error report. The window manager places
// each window and calls its renderer; an editor is modal through the GUI step it switches to,
// and closing it returns to the step recorded when it opened. The component itself and the
// close operations are in ModalWindow.cpp, the label editor in LabelEditor.cpp.
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "gui/GUI_lib.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

class AccionActual;
class MouseOrbit;
class ViewMODE_Script;
class TEST_Script;
class LABELS_Script;
class MESHES_Script;
class COMPS_Script;
class TEXTURES_Script;
class TRANSLATIONS_Script;
class ESTRUCTURES_Script;
class HISTOLOGYS_Script;
class RESOURCES_Script;
class GUI_CONTROLLER;
class Deserializador_Script;
class LOADER_Script;
namespace KES {
class FxArgs;
namespace GUI_lib {
struct InterfaceWindow;
}
namespace LABELS_lib {
class ATLAS_Labels;
class ColorShape;
} // namespace LABELS_lib
namespace TASK_lib {
class MultiTASK;
}
} // namespace KES

class GUI_MODALWINDOW : public platform::Component {
  public:
    // Peers: on the main camera, on "ARRAYS", and by object name; found when created.
    platform::Ref<::AccionActual> AccionActual_Script;
    platform::Ref<::MouseOrbit> MouseOrbit_Script;
    platform::Ref<::ViewMODE_Script> ViewMODE_Script;
    platform::Ref<::TEST_Script> TEST_Script;
    platform::Ref<::LABELS_Script> LABELS_Script;
    platform::Ref<::MESHES_Script> MESHES_Script;
    platform::Ref<::COMPS_Script> COMPS_Script;
    platform::Ref<::TEXTURES_Script> TEXTURES_Script;
    platform::Ref<::TRANSLATIONS_Script> TRANSLATIONS_Script;
    platform::Ref<::ESTRUCTURES_Script> ESTRUCTURES_Script;
    platform::Ref<::HISTOLOGYS_Script> HISTOLOGYS_Script;
    platform::Ref<::RESOURCES_Script> RESOURCES_Script;
    platform::Ref<::GUI_CONTROLLER> GUI_CONTROLLER_Script;
    platform::Ref<::Deserializador_Script> Deserializador_Script;
    platform::Ref<::LOADER_Script> LOADER_Script;

    platform::GuiRect MODALWINDOW_windowRectangle{200, 200, 200, 200};
    int window_number = 16;
    GuiIconRef gui_etiquetabutt_newpoint{"gui_etiquetabutt_newpoint"};
    GuiIconRef gui_testcreator_OK{"gui_testcreator_OK"};
    GuiIconRef gui_testcreator_WRONG{"gui_testcreator_WRONG"};
    GuiIconRef gui_camerareset{"gui_camerareset"};
    // The edited label's packed text when its editor opened, and whether its cloud changed.
    std::string last_TEXT;
    bool CLOUD_CHANGED = false;
    // Where an editor returns when it closes.
    KES::GUI_lib::InterfaceWindow* ReturnTO_ExtensionFX = nullptr; // owned by the panel table
    KES::GUI_lib::GUIStep ReturnTO_GUIStep = KES::GUI_lib::GUIStep::undefined;
    bool show_EditionLabel_showcolorpicker = false;
    // The colour-ball clipboard, kept for the whole run.
    std::vector<std::shared_ptr<KES::LABELS_lib::ColorShape>> clipboard_colorshapes;
    // Scroll states of the editors' lists and the quiz windows.
    DragHelper DH_RadiusPLUS, DH_RadiusLESS, DH_FindWord, DH_WrongAnswers;
    enum class Onloadmsg_status { minimized = 0, showing = 1, editing = 2 };
    Onloadmsg_status onloadmsg_status = Onloadmsg_status::showing;
    platform::GuiContent GC; // reused by the renderers
    GuiIconRef gui_drag{"gui_drag"};
    std::string TRANS_downloading;
    GuiIconRef TX_Red{"TX_Red"};
    // The composition being loaded: download time, announced size and its task.
    float LoadingTime = 0;
    float datasize = 0;
    float LoadingTimeAdvice = 20;
    std::shared_ptr<KES::TASK_lib::MultiTASK> LoadingComp_MT;
    int LoadingMsg = 900;
    // The error report form.
    std::string anatomicalError, softwareError, emailerOfError;

    void onCreate() override;

    // Draws nothing: the windows are placed by the window manager.
    void MakeMODALWINDOW_window();
    // Records the side panel and the GUI step an editor returns to.
    void SET_ReturnTO(KES::GUI_lib::InterfaceWindow* IF, KES::GUI_lib::GUIStep GS);
    // No pointer tool, the recorded step, then an undo snapshot (which the step lets become the
    // stored last scene), no floating panel, the toolbar re-evaluated; the label editor's close
    // also reruns the label visibility pass.
    void Close_EditionLabel();
    void Close_EditionColorBalls();

    // The label editor: the floating panel's contents, and the commit that closes it.
    void Show_EditionLabel(const platform::GuiRect& WindowRect);
    void EditLabelOK();

    // The colour-ball editor (ColorBallEditor.cpp): the floating panel's contents, the delete of
    // the selected point (also the Delete key's), and two radius buttons no panel draws. Both act
    // only on a selected shape of the edited structure's list.
    void Show_EditionColorBalls(const platform::GuiRect& WindowRect);
    void Borrar_ColorBall();
    void Make_DragablArea_RadiusPLUS(const KES::FxArgs& e);
    void Make_DragablArea_RadiusLESS(const KES::FxArgs& e);

    // The loading panel and its bar (dialogs/LoadingBar.cpp).
    void Show_Loading(const platform::GuiRect& WindowRect);
    void CreateLoadingBar(const platform::GuiRect& Area);
    // The error report form, its send routine and its text (dialogs/ErrorReport.cpp).
    void Show_ErrorREPORT(const platform::GuiRect& WindowRect);
    void Send_Error(const std::string& msg);
    std::string AppendErrorInfo(const std::string& msg);
    // The on-load message window and its editing panel (dialogs/OnLoadMessage.cpp).
    void MakeONLOADMSG_easy(const platform::GuiRect& WindowRect);
    void close_ONLOADMSG_easy();
    void Make_ONLOADMSG(const KES::FxArgs& e);
    // Asks for the numbered translations the scene's on-load message refers to.
    void AskOnLoadTranslations();
    void Show_FindWord_Test(const platform::GuiRect& WindowRect);
    void Show_FindPoint_Test(const platform::GuiRect& WindowRect);
    void Show_Wrong_Answers(const platform::GuiRect& WindowRect);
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

  private:
    // Peers missing at creation (a scene built after this component) are looked up again.
    void FindPeers();
    void CloseEditor(bool labels);
    // The label editor's parts.
    void LabelControls(float W);
    void LabelPicker(float W);
    void LabelCommonButtons();
};
