#pragma once
// The window manager (on "GUI"): the two toolbars, the open side and floating panels, and the
// renderer slots of the central menu, the notice, the on-load message and the error window.
// Once per GUI pass it sizes the bars and opens one window per visible slot, then stacks the
// windows in a fixed order; once per frame it records which window the pointer is over.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "gui/GUI_lib.h"
#include "gui/InterfaceWindow.h"
#include "gui/UIBar.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <set>
#include <string>

namespace platform {
class Texture;
}

class AccionActual;
class ControlZoom;
class GUI_CONTROLLER;
class GUI_FLASH;
class LABELS_Script;
class MouseOrbit;
class ViewMODE_Script;
class GUI_ADDS;
class GUI_AJUSTES;
class GUI_BROWSER;
class GUI_ERROR;
class GUI_MODALWINDOW;
class GUI_TESTCREATOR;
class STATER_Script;
class GUI_EXTENSION;
class GUI_CURSOR;
class GUI_KEYBOARD;
class GUI_TOOLS;

class GUI_BAR : public platform::Component {
  public:
    using Window = KES::GUI_lib::InterfaceWindow;
    using Fx = KES::FxHandler::Callback;

    // A closed renderer: the slot's window is drawn at zero size out of sight and never takes
    // the pointer.
    struct ClosedRenderer {
        int slot;
    };
    static constexpr ClosedRenderer NOTHING_CENT{0}, NOTHING_EASY{1}, NOTHING_ADDS{2}, NOTHING_ERROR{3},
        NOTHING_ONLOADMSG{4};

    // One renderer slot: unset, closed, or a live renderer.
    struct RendererSlot {
        KES::FxHandler fx;
        bool set = false;
        bool closed = false;
        bool Live() const { return set && !closed; }
    };

    static constexpr int window_number_left = 128, window_number_right = 129, window_number_ext = 101,
                         window_number_cent = 102, window_number_adds = 104, window_number_error = 105,
                         window_number_flash = 106, window_number_easy = 107, window_number_onloadmsg = 108;

    platform::GuiRect LEFT_windowRectangle, RIGHT_windowRectangle, CENT_windowRectangle, ADDS_windowRectangle,
        ERROR_windowRectangle, FLASH_windowRectangle, EASY_windowRectangle, ONLOADMSG_windowRectangle;
    bool MoreThanHalfScreen = false;
    int buttWidthHeight_left = 32, buttWidthHeight_right = 32;
    int iconpading_left = 10, iconpading_right = 2;
    int padding = 2;
    GuiIconRef DragIndicator{"DragIndicator"};
    bool DragIndicator_show = true;
    GuiIconRef EnfaticeBG{"EnfaticeBG"};
    UIBar LeftBar, RightBar;
    bool LeftBarHidden = false;
    bool RightBarHidden = false; // authored
    bool HideLogin = true, puzzleinstructions = true;
    glm::vec2 CentralFX_center{0.0f};
    // Where the press that opened the central menu started: that press never closes it, though
    // the menu may stand clear of it (beside a toolbar).
    glm::vec2 CentralFX_openingPress{-1.0f};
    DragHelper DH_LeftBar, DH_RightBar;

    int VisibilityChecks = 0; // walks of the bars so far (at once and at frame ends)

    // Peers of the buttons, found at set-up; a peer not on the scene stays null and its buttons
    // do nothing.
    AccionActual* AccionActual_Script = nullptr;
    MouseOrbit* MouseOrbit_Script = nullptr;
    ControlZoom* ControlZoom_Script = nullptr;
    ViewMODE_Script* ViewMode_Script = nullptr;
    LABELS_Script* LABELS_Script_ = nullptr;
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;

    // Button icons, from the GUI's icon set.
    GuiIconRef UIBut_SHOWMENU_mini{"UIBut_SHOWMENU_mini"}, UIBut_BROWSER{"UIBut_BROWSER"},
        UIBut_ENVIRONMENT{"UIBut_ENVIRONMENT"}, UIBut_BOOKMARKS{"UIBut_BOOKMARKS"},
        UIBut_PERSONAL{"UIBut_PERSONAL"}, UIBut_RATING{"UIBut_RATING"}, UIBut_TRANSLATE{"UIBut_TRANSLATE"},
        UIBut_HISTOLOGY{"UIBut_HISTOLOGY"}, UIBut_AJUSTES{"UIBut_AJUSTES"}, UIBut_EXIT{"UIBut_EXIT"},
        UIBut_SHOWMENU{"UIBut_SHOWMENU"}, UIBut_PERFORMANCE{"UIBut_PERFORMANCE"}, UIBut_REDO{"UIBut_REDO"},
        UIBut_UNDO{"UIBut_UNDO"}, UIBut_NAMETOOL{"UIBut_NAMETOOL"}, UIBut_PUZZLE{"UIBut_PUZZLE"},
        UIBut_QUIZ{"UIBut_QUIZ"}, UIBut_ONLOADMSG{"UIBut_ONLOADMSG"}, UIBut_VIEW{"UIBut_VIEW"},
        UIBut_TIMELINE{"UIBut_TIMELINE"}, UIBut_SHOWMENURIGHT{"UIBut_SHOWMENURIGHT"};
    // The screenshot button's picture, also shown with the saved path.
    GuiIconRef UIBut_SCREENSHOT{"UIBut_SCREENSHOT"};

    void onCreate() override;

    // Panels; null closes. The panel being replaced runs its closing hook first.
    void Set_ExtensionInterface(Window* IF);
    void Set_EasyInterface(Window* IF);
    Window* Get_ExtensionIF() const { return ExtensionIF; }
    Window* Get_EasyIF() const { return EasyIF; }

    // Renderer slots.
    void SetCentralFX(Fx fxh);
    void SetCentralFX(ClosedRenderer closed);
    void SetOnloadmsgFX(Fx fxh);
    void SetOnloadmsgFX(ClosedRenderer closed);
    void SetAddsFX(Fx fxh);
    void SetAddsFX(ClosedRenderer closed);
    void SetErrorFX(Fx fxh);
    void SetErrorFX(ClosedRenderer closed);
    const RendererSlot& GetCentralFX() const { return CentralFX; }
    const RendererSlot& GetOnloadmsgFX() const { return OnloadmsgFX; }
    const RendererSlot& GetAddsFX() const { return AddsFX; }
    const RendererSlot& GetErrorFX() const { return ErrorFX; }
    // Slots no window draws; their window functions only run what they hold.
    void SetHotCompFX(Fx fxh) { HotCompFX.set(std::move(fxh)); }
    void SetEasyFX(Fx fxh) { EasyFX.set(std::move(fxh)); }
    const KES::FxHandler& GetHotCompFX() const { return HotCompFX; }
    const KES::FxHandler& GetEasyFX() const { return EasyFX; }
    KES::FxHandler ExtensionFX;
    bool CentralMenuOpen() const { return CentralFX.Live(); }

    // The GUI pass of the window manager.
    void MakeGUI();
    // Which window the pointer is over, into the current interaction record; collapses an
    // expanded bar when the pointer acts elsewhere.
    void EvaluateMouseOver();
    // Re-runs every button predicate now and once more at the end of this frame.
    void CheckVisibilities();
    void DESENFATIZE();
    void ENFATIZE_ISOLATED(UIButt* B);
    void ENFATIZE_ISOLATED(const UIBFx& e) { ENFATIZE_ISOLATED(e.B); }

    // The central menu, the notice and the error window.
    void SetCENTOnCenterFX(glm::vec2 NewCenter);
    void CENT_SuperTools(const KES::FxArgs& e);
    void ADDS_main(const KES::FxArgs& e);
    void ERROR_Main(const KES::FxArgs& e);
    void SHOW_CLOSEBUTT_CENT();
    void SHOW_CLOSEBUTT_ADDS();

    // Button actions; each takes the click's arguments and ignores them.
    void TOOGLE_GUI_SHOWMENU(const KES::FxArgs& e);
    // The browser panel; back to the last ordinary page after the puzzle or the local
    // creations, the home page on first use.
    void TOOGLE_GUI_BROWSER(const KES::FxArgs& e);
    void TOOGLE_GUI_ENVIRONMENT(const KES::FxArgs& e);
    void TOOGLE_GUI_BOOKMARK(const KES::FxArgs& e);
    void TOOGLE_GUI_PERSONAL(const KES::FxArgs& e);
    void TOOGLE_GUI_RATING(const KES::FxArgs& e);
    void TOOGLE_GUI_TRANSLATE(const KES::FxArgs& e);
    void TOOGLE_GUI_HISTOLOGY(const KES::FxArgs& e);
    void TOOGLE_GUI_AJUSTES(const KES::FxArgs& e);
    void TOOGLE_GUI_PERFORMANCE(const KES::FxArgs& e);
    void TOOGLE_GUI_REDO(const KES::FxArgs& e);
    void TOOGLE_GUI_UNDO(const KES::FxArgs& e);
    void TOOGLE_GUI_NAMETOOL(const KES::FxArgs& e);
    void TOOGLE_GUI_NAMETOOL_DRAG(const KES::FxArgs& e);
    // A quiz on the labels when more than two are rendered, else a hint.
    void TOOGLE_GUI_QUIZ(const KES::FxArgs& e);
    // The on-load message window; an empty message opens in editing and stays empty.
    void TOOGLE_GUI_ONLOADMSG(const KES::FxArgs& e);
    void TOOGLE_GUI_VIEW(const KES::FxArgs& e);
    void TOOGLE_GUI_TIMELINE(const KES::FxArgs& e);
    void TOOGLE_GUI_SHOWMENURIGHT(const KES::FxArgs& e);
    // Actions no button uses.
    void Ignore(const KES::FxArgs&) {}
    void TOOGLE_GUI_HEADER(const KES::FxArgs& e);
    void TOOGLE_GUI_FACEBOOK(const KES::FxArgs& e);
    void Expand_LeftBar(const KES::FxArgs& e);
    void TOOGLE_GUI_TUTORIAL(const KES::FxArgs& e);
    void TOOGLE_GUI_KEYBOARD(const KES::FxArgs&) {}
    void ZOOM_MORE(const KES::FxArgs& e);
    void ZOOM_LESS(const KES::FxArgs& e);
    void Close_ToolsWindow(const KES::FxArgs& e);
    void CAMBIAR_ViewMODE(const KES::FxArgs& e);

    // Button predicates: each writes `active` (and some `enfatized`) of the button it is given.
    void TOOGLE_SHOWMENU_mini_conditions(const KES::FxArgs& e);
    void TOOGLE_BROWSER_conditions(const KES::FxArgs& e);
    void TOGGLE_ENVIRONMENT_conditions(const KES::FxArgs& e);
    void TOGGLE_BOOKMARK_conditions(const KES::FxArgs& e);
    void TOOGLE_PERSONAL_conditions(const KES::FxArgs& e);
    void TOGGLE_RATING_conditions(const KES::FxArgs& e);
    void TOGGLE_TRANSLATE_conditions(const KES::FxArgs& e);
    void TOGGLE_HISTOLOGY_conditions(const KES::FxArgs& e);
    void TOGGLE_AJUSTES_conditions(const KES::FxArgs& e);
    void TOOGLE_EXIT_conditions(const KES::FxArgs& e);
    void TOOGLE_SHOWMENU_conditions(const KES::FxArgs& e);
    void TOOGLE_PERFORMANCE_conditions(const KES::FxArgs& e);
    void TOOGLE_REDO_conditions(const KES::FxArgs& e);
    void TOOGLE_UNDO_conditions(const KES::FxArgs& e);
    void TOOGLE_NAMETOOL_conditions(const KES::FxArgs& e);
    void TOOGLE_PUZZLE_conditions(const KES::FxArgs& e);
    void TOOGLE_QUIZ_conditions(const KES::FxArgs& e);
    void TOOGLE_ONLOADMSG_conditions(const KES::FxArgs& e);
    void TOOGLE_VIEW_conditions(const KES::FxArgs& e);
    void TOGGLE_TIMELINE_conditions(const KES::FxArgs& e);
    void TOOGLE_SHOWMENURIGHT_conditions(const KES::FxArgs& e);
    void TOOGLE_LOGIN_conditions(const KES::FxArgs& e);
    void TOOGLE_KEYBOARD_conditions(const KES::FxArgs& e);
    void TOOGLE_TUTORIAL_conditions(const KES::FxArgs& e);
    void TOGGLE_FACEBOOK_conditions(const KES::FxArgs& e);
    void TOGGLE_STATER_conditions(const KES::FxArgs& e);
    void TOGGLE_SCREENSHOT_conditions(const KES::FxArgs& e);
    void TOGGLE_SHARE_conditions(const KES::FxArgs& e);
    void TOGGLE_TOOLS_conditions(const KES::FxArgs& e);
    void TOGGLE_ZOOM_conditions(const KES::FxArgs& e);

    // The toolbar drawing (inside the bars' windows).
    void DrawLeftBar();
    void DrawRightBar();
    void DrawLeftBar_DRAGABLEAREA(const KES::FxArgs& e);
    void DrawRightBar_DRAGABLEAREA(const KES::FxArgs& e);
    // Lays out and draws one bar in its scroll view: rows, gaps, emphasis, icons, captions,
    // clicks and sideways drags.
    void DrawBAR_DRAGABLEAREA(UIBar& Bar, DragHelper& DH_Bar, const platform::GuiRect& MAIN_windowRectangle,
                              int butwidth, int iconpadding);
    void DrawSeparadorHorizontal(float) {}

    // Other actions.
    void Open_LOGIN();
    void EXIT();
    void SCREENSHOT();
    void REFRESHSPEED();
    // The browser on the puzzle page of the scene's puzzle alias; closes it when it is open.
    void TOOGLE_GUI_PUZZLE(const KES::FxArgs& e);
    // Predicates no button uses.
    void TOOGLE_RED_conditions(const KES::FxArgs& e);
    void TOOGLE_TIMER_conditions(const KES::FxArgs&) {}
    void TOOGLE_ANTICOPY_conditions(const KES::FxArgs& e);
    void TOOGLE_ADRENO_conditions(const KES::FxArgs& e);

    // A physical pointer position (y from the bottom) in GUI coordinates.
    glm::vec2 ToGui(glm::vec2 screen);

    // The size rules of one pass (exposed for the layout).
    void SizeLeftBar(float SH);
    void SizeRightBar(float SW, float SH);

  private:
    GUI_CONTROLLER* controller();
    GUI_FLASH* flash();
    GUI_ADDS* adds();
    GUI_ERROR* error();
    GUI_EXTENSION* extension();
    GUI_KEYBOARD* keyboard();
    GUI_TOOLS* tools();
    GUI_BROWSER* browser();
    GUI_MODALWINDOW* modal();
    GUI_AJUSTES* ajustes();
    GUI_TESTCREATOR* testcreator();
    GUI_CURSOR* cursor();
    STATER_Script* stater();
    template <class T> T* Peer(T*& cache);
    KES::GUI_lib::GUIStep Step();
    // A message shown at once in the middle of the screen for `seconds`, with a picture.
    void ShowCentred(const std::string& text, float seconds, const platform::Texture* picture);
    // A button that needs a peer the scene lacks does nothing; each such peer is named once.
    void MissingPeer(const char* what);

    // The button table.
    void BuildLeftBar();
    void BuildRightBar();
    void FindButtonPeers();
    // Opens IF unless it is the open side panel and the left bar is folded, which closes it.
    void ToggleSidePanel(Window* IF);
    void DrawButton(UIBar& Bar, UIButt& B, const platform::GuiRect& R, const platform::GuiRect& S,
                    const DragHelper& DH_Bar, int butwidth);
    void SetSlot(RendererSlot& slot, Fx fxh);
    void CloseSlot(RendererSlot& slot);
    void WalkBars();
    platform::Routine WalkAtFrameEnd();
    void ParkClosed(int slot);
    bool NoticeOpen();

    // Window functions.
    void SyncEnabled();
    void MakeLeftBar(int id);
    void MakeRightBar(int id);
    // What the window functions share: a slot's renderer or its closed parking, a panel.
    void RunSlot(RendererSlot& slot, int closedKind);
    void RenderPanel(Window* IF);
    void MakeERROR(int id);
    void MakeEASY_IF(int id);
    void MakeONLOADMSG(int id);
    void MakeCENT(int id);
    void MakeEXT_IF(int id);
    void MakeADDS(int id);
    void MakeEXT(int id);
    void MakeHOTCOMP(int id);
    void MakeEASY(int id);
    void OpenWindows(float W, float H);
    void StackWindows();

    Window* ExtensionIF = nullptr;
    Window* EasyIF = nullptr;
    RendererSlot CentralFX, OnloadmsgFX, AddsFX, ErrorFX;
    KES::FxHandler HotCompFX, EasyFX;
    GUI_FLASH* flash_ = nullptr;
    GUI_ADDS* adds_ = nullptr;
    GUI_ERROR* error_ = nullptr;
    GUI_EXTENSION* extension_ = nullptr;
    GUI_KEYBOARD* keyboard_ = nullptr;
    GUI_TOOLS* tools_ = nullptr;
    GUI_BROWSER* browser_ = nullptr;
    GUI_MODALWINDOW* modal_ = nullptr;
    GUI_AJUSTES* ajustes_ = nullptr;
    GUI_TESTCREATOR* testcreator_ = nullptr;
    GUI_CURSOR* cursor_ = nullptr;
    STATER_Script* stater_ = nullptr;
    std::set<std::string> missingNamed_;
};
