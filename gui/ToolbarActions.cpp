// The toolbar buttons' actions that open panels, notices and tools, and the actions no button
// uses. A click on a button of an expanded bar has folded that bar before an action runs.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "interaction/AA_lib.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/Log.h"
#include "platform/system/UrlOpener.h"
#include "render/ViewMODE_Script.h"

#include <memory>

namespace {

using KES::AA_lib::mouseTool;
using KES::GUI_lib::GUIStep;

void NoTool() {
    KES::AA_lib::Toggle_MouseTool(mouseTool::nothing);
}

} // namespace

void GUI_BAR::ShowCentred(const std::string& text, float seconds, const platform::Texture* picture) {
    auto* f = flash();
    if (!f) return MissingPeer("GUI_FLASH");
    f->RefreshFlashMsg(std::make_shared<FlashMsg>(text, seconds, flashtype::undefined, flashpos::center,
                                                  flashover::undefined, 0.f, 0.f, picture));
}

// A second click closes the panel, but only while the left bar is folded; with the bar expanded
// the panel is set again instead.
void GUI_BAR::ToggleSidePanel(Window* IF) {
    if (ExtensionIF == IF && !LeftBar.expanded)
        Set_ExtensionInterface(nullptr);
    else
        Set_ExtensionInterface(IF);
}

// With the left bar hidden, the browser framework in view C and no panel open, the menu button
// opens the browser rather than switching the bar. Either way CheckVisibilities runs last, after
// the change it has to take into account.
void GUI_BAR::TOOGLE_GUI_SHOWMENU(const KES::FxArgs& e) {
    auto* bw = browser();
    if (LeftBarHidden && bw && bw->fw && bw->fw->view == KES::BROWSER_lib::bw_framework_view::C &&
        !ExtensionIF)
        TOOGLE_GUI_BROWSER(e);
    else
        LeftBar.expanded = !LeftBar.expanded;
    LeftBar.DesenfaticeBar();
    CheckVisibilities();
}

void GUI_BAR::TOOGLE_GUI_ENVIRONMENT(const KES::FxArgs&) {
    auto* ext = extension();
    if (!ext) return MissingPeer("GUI_EXTENSION");
    // The environment panel opens only with shift held or LeftTimePressed above 2, and not for a
    // demo user. Any other click passes nullptr, which takes away whichever panel is set.
    const bool held = KES::Pack::STAGEs().main.ACT.AA.SHIFTPRESSED || KES::Pack::MOUSE().LeftTimePressed > 2;
    Set_ExtensionInterface(held && !KES::Pack::USER().CREDS.IsDemo() ? &ext->IF_EXT_ENVIRONMENT : nullptr);
}

void GUI_BAR::TOOGLE_GUI_BOOKMARK(const KES::FxArgs&) {
    auto* ext = extension();
    auto* bw = browser();
    const bool shown = ext && bw && bw->fw && ExtensionIF == &ext->IF_EXT_BROWSER &&
                       bw->fw->interfaz == KES::BROWSER_lib::bw_framework_interfaz::offline_creations;
    // Already showing the creations means nothing to do: unlike the ToggleSidePanel actions, a
    // second click does not close the panel.
    if (shown) return;
    auto* own = controller();
    if (own && own->GUI_HOTCOMP_Script)
        own->GUI_HOTCOMP_Script->OpenCreations();
    else
        MissingPeer("GUI_HOTCOMP");
}

void GUI_BAR::TOOGLE_GUI_PERSONAL(const KES::FxArgs&) {
    NoTool();
    if (auto* ext = extension())
        ToggleSidePanel(&ext->IF_EXT_PERSONAL);
    else
        MissingPeer("GUI_EXTENSION");
}

void GUI_BAR::TOOGLE_GUI_RATING(const KES::FxArgs&) {
    NoTool();
    if (auto* a = adds())
        a->SelectAdd(GUI_ADDS::AddType::Rating);
    else
        MissingPeer("GUI_ADDS");
}

void GUI_BAR::TOOGLE_GUI_TRANSLATE(const KES::FxArgs&) {
    NoTool();
    if (auto* a = adds())
        a->SelectAdd(GUI_ADDS::AddType::Translate);
    else
        MissingPeer("GUI_ADDS");
}

// NoTool is not called here, so this action leaves the active mouse tool alone, unlike the
// personal, rating, translate and settings actions.
void GUI_BAR::TOOGLE_GUI_HISTOLOGY(const KES::FxArgs&) {
    if (auto* ext = extension())
        ToggleSidePanel(&ext->IF_EXT_HISTOLOGY);
    else
        MissingPeer("GUI_EXTENSION");
}

// Follows the rule of ToggleSidePanel by hand because opening has an extra step: opciones_menu
// goes back to 0 before the panel is set, so the panel does not come back on an earlier choice.
// Closing leaves the value alone.
void GUI_BAR::TOOGLE_GUI_AJUSTES(const KES::FxArgs&) {
    NoTool();
    auto* ext = extension();
    if (!ext) return MissingPeer("GUI_EXTENSION");
    if (ExtensionIF == &ext->IF_EXT_AJUSTES && !LeftBar.expanded) {
        Set_ExtensionInterface(nullptr);
        return;
    }
    if (auto* settings = ajustes()) settings->opciones_menu = 0;
    Set_ExtensionInterface(&ext->IF_EXT_AJUSTES);
}

void GUI_BAR::TOOGLE_GUI_PERFORMANCE(const KES::FxArgs&) {
    auto* f = flash();
    if (!f) return MissingPeer("GUI_FLASH");
    // Emptying FH and zeroing the counter first leaves no earlier message ahead of this one, which
    // is given 60 seconds. ShowCentred does neither and goes through RefreshFlashMsg.
    f->FH.Clear();
    f->SpaceTime_Counter = 0;
    f->FH.AddMsg(std::make_shared<FlashMsg>("\n" + KES::TRANS_lib::GuiText(480) + "\n", 60.f,
                                            flashtype::undefined, flashpos::center, flashover::undefined, 0.f,
                                            0.f, UIBut_PERFORMANCE.get()));
}

void GUI_BAR::TOOGLE_GUI_REDO(const KES::FxArgs&) {
    if (auto* history = stater())
        history->NextState();
    else
        MissingPeer("STATER_Script");
}

void GUI_BAR::TOOGLE_GUI_UNDO(const KES::FxArgs&) {
    if (auto* history = stater())
        history->PrevState();
    else
        MissingPeer("STATER_Script");
}

// A click only shows the hint, for five seconds; the tool itself starts from the drag action
// below.
void GUI_BAR::TOOGLE_GUI_NAMETOOL(const KES::FxArgs&) {
    ShowCentred(KES::TRANS_lib::GuiText(926), 5.f, UIBut_NAMETOOL.get());
}

void GUI_BAR::TOOGLE_GUI_NAMETOOL_DRAG(const KES::FxArgs&) {
    auto* c = cursor();
    if (!c) return MissingPeer("GUI_CURSOR");
    c->nametoolScreenPoint = KES::Pack::MOUSE().last_Screen;
    KES::AA_lib::Set_MouseTool(mouseTool::nametool);
}

void GUI_BAR::TOOGLE_GUI_VIEW(const KES::FxArgs&) {
    if (auto* c = cursor())
        c->ShowCentralMenu(KES::Pack::MOUSE().current_Screen, 60);
    else
        MissingPeer("GUI_CURSOR");
}

void GUI_BAR::TOOGLE_GUI_TIMELINE(const KES::FxArgs&) {
    auto* ext = extension();
    if (!ext) return MissingPeer("GUI_EXTENSION");
    // The timeline panel is held in EasyIF, so the side panel in ExtensionIF plays no part in this
    // decision.
    if (EasyIF == &ext->IF_EXT_TIMELINE_easy && !LeftBar.expanded)
        Set_EasyInterface(nullptr);
    else
        Set_EasyInterface(&ext->IF_EXT_TIMELINE_easy);
}

void GUI_BAR::TOOGLE_GUI_SHOWMENURIGHT(const KES::FxArgs&) {
    auto* ext = extension();
    // When the right bar is hidden and a panel is open, that panel is closed before the bar is
    // switched. The login panel is kept, and so is any panel while MoreThanHalfScreen is set.
    // Without GUI_EXTENSION no panel can be recognised as the login one.
    if (RightBarHidden && ExtensionIF && !(ext && ExtensionIF == &ext->IF_EXT_LOGIN) && !MoreThanHalfScreen)
        Set_ExtensionInterface(nullptr);
    RightBar.expanded = !RightBar.expanded;
    LeftBar.DesenfaticeBar();
    CheckVisibilities();
}

void GUI_BAR::TOOGLE_GUI_HEADER(const KES::FxArgs&) {
    NoTool();
    // A missing controller is passed over without a MissingPeer report, as in Close_ToolsWindow.
    if (auto* gui = controller()) gui->GUI_HEADER = !gui->GUI_HEADER;
}

void GUI_BAR::TOOGLE_GUI_FACEBOOK(const KES::FxArgs&) {
    const std::string& url = KES::Pack::ENLACER().SocialUrl_Facebook;
    // An empty address ends the test before openUrl is called; either failure leaves just a
    // warning in the log.
    if (url.empty() || !platform::openUrl(url))
        platform::Log::warning("GUI_BAR: the social page could not be opened");
}

void GUI_BAR::Expand_LeftBar(const KES::FxArgs&) {
    LeftBar.expanded = true;
    LeftBar.DesenfaticeBar();
    CheckVisibilities();
}

void GUI_BAR::TOOGLE_GUI_TUTORIAL(const KES::FxArgs&) {
    if (auto* ext = extension())
        ToggleSidePanel(&ext->IF_EXT_TUTORIAL);
    else
        MissingPeer("GUI_EXTENSION");
}

void GUI_BAR::ZOOM_MORE(const KES::FxArgs&) {
    // The table viewer step takes no zoom, so the click is ignored there. ZOOM_LESS keeps the same
    // rule and differs only in passing a value above 1 instead of below.
    if (Step() == GUIStep::TableViewer) return;
    if (ControlZoom_Script)
        ControlZoom_Script->CambiarZoom(0.95f, 10);
    else
        MissingPeer("ControlZoom");
}

void GUI_BAR::ZOOM_LESS(const KES::FxArgs&) {
    if (Step() == GUIStep::TableViewer) return;
    if (ControlZoom_Script)
        ControlZoom_Script->CambiarZoom(1.05f, 10);
    else
        MissingPeer("ControlZoom");
}

void GUI_BAR::Close_ToolsWindow(const KES::FxArgs&) {
    if (auto* gui = controller()) gui->GUI_TOOLS = false;
}

void GUI_BAR::CAMBIAR_ViewMODE(const KES::FxArgs&) {
    if (ViewMode_Script)
        ViewMode_Script->CHANGE_VIewMODE();
    else
        MissingPeer("ViewMODE_Script");
}
