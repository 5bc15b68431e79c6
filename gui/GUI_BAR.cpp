// The window manager's panels, renderer slots, toolbar state and actions.
#include "gui/GUI_BAR.h"

#include "annotation/GUI_TESTCREATOR.h"
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/SPEED_Counter.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_LOGIN.h"
#include "gui/TextWrap.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/Application.h"
#include "render/AccionActual.h"
#include "render/GUI_SCREENSHOT.h"
#include "render/RenderPacks.h"
#include "render/ShaderPack.h"

#include <cmath>
#include <set>
#include <string>

// Looks a component up on this object at first use and writes it into the caller's field. A null
// result is not remembered, so a peer added later is still found; a found one is not looked up
// again and has to live as long as this component.
template <class T> T* GUI_BAR::Peer(T*& cache) {
    if (!cache) cache = sceneObject().getComponent<T>().get();
    return cache;
}

GUI_CONTROLLER* GUI_BAR::controller() {
    return Peer(GUI_CONTROLLER_Script);
}
GUI_FLASH* GUI_BAR::flash() {
    return Peer(flash_);
}
GUI_ADDS* GUI_BAR::adds() {
    return Peer(adds_);
}
GUI_ERROR* GUI_BAR::error() {
    return Peer(error_);
}
GUI_EXTENSION* GUI_BAR::extension() {
    return Peer(extension_);
}
GUI_KEYBOARD* GUI_BAR::keyboard() {
    return Peer(keyboard_);
}
GUI_TOOLS* GUI_BAR::tools() {
    return Peer(tools_);
}
GUI_BROWSER* GUI_BAR::browser() {
    return Peer(browser_);
}
GUI_MODALWINDOW* GUI_BAR::modal() {
    return Peer(modal_);
}
GUI_AJUSTES* GUI_BAR::ajustes() {
    return Peer(ajustes_);
}
GUI_TESTCREATOR* GUI_BAR::testcreator() {
    return Peer(testcreator_);
}
GUI_CURSOR* GUI_BAR::cursor() {
    return Peer(cursor_);
}
// The undo history may sit on any object.
STATER_Script* GUI_BAR::stater() {
    // Hence the search through the whole scene instead of this object's components.
    if (!stater_) stater_ = platform::Scene::current().findComponent<STATER_Script>().get();
    return stater_;
}

KES::GUI_lib::GUIStep GUI_BAR::Step() {
    auto* gui = controller();
    return gui ? gui->GetCurrentStep() : KES::GUI_lib::GUIStep::undefined;
}

void GUI_BAR::MissingPeer(const char* what) {
    // The set is static, so each name is logged once for all instances together; insert reports
    // true only for a new name.
    static std::set<std::string> named;
    if (named.insert(what).second)
        platform::Log::warning(std::string("GUI_BAR: no ") + what + " on the scene");
}

// The set-up: the peers, both bars from the button table, both panels closed, the closed
// renderers in their slots. The central menu's slot stays unset until a menu first opens.
void GUI_BAR::onCreate() {
    FindButtonPeers();
    LEFT_windowRectangle.height = 0;
    RIGHT_windowRectangle.height = 0;
    BuildLeftBar();
    BuildRightBar();
    // The flash window is drawn as one of this manager's windows.
    if (auto* f = flash()) f->DrawnByWindowManager = true;
    // From here on the calls walk both bars through CheckVisibilities, so the bars have to be
    // built before this point.
    Set_ExtensionInterface(nullptr);
    Set_EasyInterface(nullptr);
    CloseSlot(OnloadmsgFX);
    SetAddsFX(NOTHING_ADDS);
    CloseSlot(ErrorFX);
}

void GUI_BAR::Set_ExtensionInterface(Window* IF) {
    // The closing hook runs while ExtensionIF still names the old panel. Setting the same panel
    // again does not run it, and null closes whatever is open.
    if (ExtensionIF && IF != ExtensionIF) ExtensionIF->Launch_OnClosingFx(KES::FxArgs{});
    ExtensionIF = IF;
    if (IF) {
        IF->TotalArea_temporal = {};
        IF->menu.CheckConditions();
    }
    auto* gui = controller();
    // The frustum is rebuilt before the scopes are checked, so the check works with the new free
    // area.
    if (gui) gui->GenerateScreenFrustrum();
    // The part of the screen left to the scene changes: what the camera sees is re-evaluated.
    if (gui && gui->AccionActual_Script) gui->AccionActual_Script->Check_SCOPES(true);
    CheckVisibilities();
    if (auto* f = flash()) f->FH.Clear();
    if (gui) gui->unfocus = true;
}

// The same replacement rules as for the side panel, but the scene's share of the screen is not
// recomputed.
void GUI_BAR::Set_EasyInterface(Window* IF) {
    if (EasyIF && IF != EasyIF) EasyIF->Launch_OnClosingFx(KES::FxArgs{});
    EasyIF = IF;
    if (IF) IF->menu.CheckConditions();
    CheckVisibilities();
    if (auto* gui = controller()) gui->unfocus = true;
}

// An empty callback leaves the slot unset, which is different from closed: neither is Live, but a
// closed slot has set and closed both true.
void GUI_BAR::SetSlot(RendererSlot& slot, Fx fxh) {
    slot.fx.set(std::move(fxh));
    slot.set = !slot.fx.empty();
    slot.closed = false;
    CheckVisibilities();
}

void GUI_BAR::CloseSlot(RendererSlot& slot) {
    slot.fx.clear();
    slot.set = true;
    slot.closed = true;
    CheckVisibilities();
}

void GUI_BAR::SetCentralFX(Fx fxh) {
    // Recorded before the slot goes live, so the menu is not open without knowing the press that
    // opened it.
    CentralFX_openingPress = KES::Pack::MOUSE().Pressed_StartPoint;
    SetSlot(CentralFX, std::move(fxh));
}
// The argument only selects this overload; its slot number is not read.
void GUI_BAR::SetCentralFX(ClosedRenderer) {
    CloseSlot(CentralFX);
}
void GUI_BAR::SetOnloadmsgFX(Fx fxh) {
    SetSlot(OnloadmsgFX, std::move(fxh));
}
void GUI_BAR::SetOnloadmsgFX(ClosedRenderer) {
    CloseSlot(OnloadmsgFX);
}
void GUI_BAR::SetAddsFX(Fx fxh) {
    // The notice's time starts again from zero whenever its renderer is replaced or closed.
    if (auto* a = adds()) a->AddTime = 0;
    SetSlot(AddsFX, std::move(fxh));
}
void GUI_BAR::SetAddsFX(ClosedRenderer) {
    if (auto* a = adds()) a->AddTime = 0;
    CloseSlot(AddsFX);
}
void GUI_BAR::SetErrorFX(Fx fxh) {
    SetSlot(ErrorFX, std::move(fxh));
}
void GUI_BAR::SetErrorFX(ClosedRenderer) {
    CloseSlot(ErrorFX);
}

void GUI_BAR::WalkBars() {
    ++VisibilityChecks;
    LeftBar.CheckVisibilities();
    RightBar.CheckVisibilities();
}

// A routine that sleeps until the end of the frame and then walks the bars once.
platform::Routine GUI_BAR::WalkAtFrameEnd() {
    co_await platform::wait::EndOfFrame{};
    WalkBars();
}

// The first walk shows the current state at once; the second picks up what changes later in the
// same frame. Calls are not merged: two in one frame make four walks.
void GUI_BAR::CheckVisibilities() {
    WalkBars();
    startRoutine(WalkAtFrameEnd());
}

void GUI_BAR::DESENFATIZE() {
    LeftBar.DesenfaticeBar();
}

// With no side panel open this only clears the left bar's emphasis; a null button does the same.
void GUI_BAR::ENFATIZE_ISOLATED(UIButt* B) {
    LeftBar.DesenfaticeBar();
    if (B && ExtensionIF) B->enfatized = true;
}

void GUI_BAR::Open_LOGIN() {
    auto* gui = controller();
    if (gui) gui->SetCurrentStep(KES::GUI_lib::GUIStep::login);
    if (auto* ext = extension()) Set_ExtensionInterface(&ext->IF_EXT_LOGIN);
    CheckVisibilities();
    // Puts the login form back to its starting state, so what was typed or unfolded earlier does
    // not carry over.
    if (auto login = sceneObject().getComponent<GUI_LOGIN>()) {
        login->Login_TASK_ = Login_TASK::LOGIN;
        login->ENTER_PRESSED = false;
        login->LOG_tempPass.clear();
        login->SHOW_LOGIN_Module = false;
        login->SHOW_REG_Module = false;
    }
}

void GUI_BAR::EXIT() {
    platform::Application::requestQuit();
}

void GUI_BAR::SCREENSHOT() {
    RightBar.expanded = true;
    RIGHT_windowRectangle.width = 0;
    if (auto shot = sceneObject().getComponent<GUI_SCREENSHOT>()) shot->SCREENSHOT();
}

void GUI_BAR::REFRESHSPEED() {
    auto* gui = controller();
    if (!gui) return;
    std::string slow;
    if (auto counter = sceneObject().getComponent<SPEED_Counter>()) slow = counter->TRANS_SlowSpeed;
    // Thousands of bytes, rounded: an AverageSpeed of 153600 shows as ~154Kb/s. Without a
    // SPEED_Counter the label before the number is empty.
    const float kb = std::nearbyint(KES::Pack::ENLACER().AverageSpeed / 1000.0f);
    gui->ToolTipMsg = KES::GUI_lib::FormatParagrah(
        slow + "    ~" + std::to_string(static_cast<long>(kb)) + "Kb/s ", KES::Pack::GUIs().ToolTipWrap);
}

// Switches the button off whatever the state. Arguments that are not a UIBFx, or that carry no
// button, are ignored.
void GUI_BAR::TOOGLE_RED_conditions(const KES::FxArgs& e) {
    if (const auto* b = dynamic_cast<const UIBFx*>(&e); b && b->B) b->B->active = false;
}

void GUI_BAR::TOOGLE_ANTICOPY_conditions(const KES::FxArgs& e) {
    const auto* b = dynamic_cast<const UIBFx*>(&e);
    // Leaving here keeps the button's earlier state; with a button but no controller it is
    // switched off.
    if (!b || !b->B) return;
    auto* gui = controller();
    b->B->active = gui && gui->GetCurrentStep() == KES::GUI_lib::GUIStep::dissection &&
                   KES::Pack::STAGEs().main.anticopy;
}

void GUI_BAR::TOOGLE_ADRENO_conditions(const KES::FxArgs& e) {
    const auto* b = dynamic_cast<const UIBFx*>(&e);
    if (!b || !b->B) return;
    const auto& inPlay = KES::Pack::STAGEs().main.GOs.InPlay;
    // Shows only when the shaders cannot cut and at least one of the two in-play cut counters is
    // above zero.
    b->B->active = KES::Pack::SHADERs().CuttingNotSupported &&
                   (inPlay.n_cortadoplano > 0 || inPlay.n_cortadoesferico > 0);
}
