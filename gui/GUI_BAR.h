#pragma once
// The window manager (on "GUI"): the two toolbars, the open side and floating panels, and the
// renderer slots of the central menu, the notice, the on-load message and the error window.
// Once per GUI pass it sizes the bars and opens one window per visible slot, then stacks the
// windows in a fixed order; once per frame it records which window the pointer is over.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "gui/InterfaceWindow.h"
#include "gui/UIBar.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class GUI_CONTROLLER;
class GUI_FLASH;
class GUI_ADDS;
class GUI_ERROR;
class GUI_EXTENSION;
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
    DragHelper DH_LeftBar, DH_RightBar;

    int VisibilityChecks = 0; // walks of the bars so far (at once and at frame ends)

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

    // Actions.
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
    template <class T> T* Peer(T*& cache);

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
    void MakeSlot(RendererSlot& slot, int closedKind);
    void MakePanel(Window* IF);
    void OpenWindows(float W, float H);
    void StackWindows();

    Window* ExtensionIF = nullptr;
    Window* EasyIF = nullptr;
    RendererSlot CentralFX, OnloadmsgFX, AddsFX, ErrorFX;
    GUI_CONTROLLER* controller_ = nullptr;
    GUI_FLASH* flash_ = nullptr;
    GUI_ADDS* adds_ = nullptr;
    GUI_ERROR* error_ = nullptr;
    GUI_EXTENSION* extension_ = nullptr;
    GUI_KEYBOARD* keyboard_ = nullptr;
    GUI_TOOLS* tools_ = nullptr;
};
