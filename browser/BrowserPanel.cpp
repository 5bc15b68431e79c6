// The browser panel: what the side panel window shows, the page list's scroll view and the
// top menu with the back button.
#include "browser/GUI_BROWSER.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

using platform::Gui;
using platform::GuiRect;
using Step = KES::GUI_lib::GUIStep;

namespace {

// True for credentials other than the demo ones, which is what lets the panel show and act during
// initializring_test.
bool SignedInBeyondDemo() {
    return !KES::Pack::USER().CREDS.IsDemo();
}

bool SceneHasKind() {
    return KES::Pack::STAGEs().main.StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
}

} // namespace

// Draws nothing without the controller or in a step that does not show the panel. Otherwise
// interfaz alone picks between the page and the creation form.
void GUI_BROWSER::Make_MAIN(const GuiRect& WindowRect) {
    const auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script);
    if (!controller) return;
    const Step step = controller->GetCurrentStep();
    const bool shown = step == Step::dissection || step == Step::puzzle ||
                       step == Step::loading_composition ||
                       (step == Step::initializring_test && SignedInBeyondDemo());
    if (!shown) return;
    if (interfaz != Interfaz::createitem) {
        formShown_ = false;
        last_group_img_point.reset(); // the form is closed: its picture may be gone
    }
    switch (interfaz) {
    case Interfaz::loading:
        Make_BROWSER(WindowRect);
        // The page stays drawn beneath the timer. Taking half of the 24 off half the window
        // centres it: a window 300 wide puts it at x 138.
        controller->CreateTimer({WindowRect.width / 2 - 12, WindowRect.height / 2 - 12, 24, 24});
        break;
    case Interfaz::createitem:
        Make_CREATEITEM(WindowRect);
        break;
    case Interfaz::browser:
    case Interfaz::offline_creations:
    case Interfaz::puzzle:
        Make_BROWSER(WindowRect);
        break;
    }
}

// Runs the menu, lets the scroll view lay out the page through its callback, then stores the
// scroll position on the page. While loading, the page is still drawn but its controls are
// disabled; the caller's enabled state is put back at the end.
void GUI_BROWSER::Make_BROWSER(const GuiRect& WindowRect) {
    const auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script);
    if (!controller) return;
    const bool wasEnabled = Gui::enabled();
    const Step step = controller->GetCurrentStep();
    const bool acts = (step == Step::dissection || step == Step::puzzle ||
                       (step == Step::initializring_test && SignedInBeyondDemo())) &&
                      interfaz != Interfaz::loading;
    Gui::setEnabled(acts);
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    const GuiRect menu{bar && bar->LeftBarHidden ? bar->LEFT_windowRectangle.width : 0.f, top_menu_y, 80, 32};
    // The menu runs before the list and again after it, at the same place. In immediate-mode
    // drawing the earlier call gets a click ahead of a card scrolled under the menu, and the later
    // one paints over that card.
    Make_BROWSER_topmenu(menu);

    auto& DH = DH_Browser;
    DH.RECT_EXT = {0, 0, WindowRect.width + 20, WindowRect.height};
    // Here h is still the height left by an earlier layout, so content that grows gets its full
    // scroll height a pass later. For a window 400 wide the outer rectangle is 420 and the inner
    // one 400.
    DH.RECT_int = {-5, 0, DH.RECT_EXT.width - 20, h + 50};
    DH.RECT_ACTIVE = {WindowRect.x + DH.RECT_EXT.x, WindowRect.y + DH.RECT_EXT.y, DH.RECT_EXT.width - 20,
                      DH.RECT_EXT.height};
    if (!DH.FxH)
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs&) { Make_BROWSER_DragablArea(); });
    const glm::vec2 before = DH.ScrollV2_searched;
    controller->DraggableScrollView(DH);
    // The user's hand on the list ends any scrolling towards a target.
    if (acts && (DH.dragging || DH.ScrollV2_searched != before)) TouchList();
    if (fw) {
        fw->ScrollV[0] = DH.ScrollV2.x;
        fw->ScrollV[1] = DH.ScrollV2.y;
    }
    Make_BROWSER_topmenu(menu);
    Gui::setEnabled(wasEnabled);
}

void GUI_BROWSER::Make_BROWSER_topmenu(const GuiRect& WindowRect) {
    Gui::box(WindowRect, {}, Gui::style("bw_topmenu_bg"));
    auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
    const auto escape = [&] { return keyboard && keyboard->CheckESC(); };
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    // PrevStep drops the current step and returns the one below it, whose url is then browsed.
    // Without an earlier step nothing is browsed, but the ESC counter and the swap indicator are
    // reset all the same.
    const auto goBack = [&](KES::BROWSER_lib::bw_history& history) {
        if (keyboard) keyboard->ListenESC_counter = 0;
        show_swap_indicator = false;
        const auto step = history.PrevStep();
        if (!step) return;
        browseurl_prams bup;
        bup.url = step->url;
        browserurl(std::move(bup));
    };
    if (interfaz == Interfaz::puzzle) {
        if (Gui::button({0, top_menu_y, 32, 32}, Gui::icon("gui_prev"), Gui::style("b_transparent")) ||
            escape()) {
            // A single step is the root of the puzzle history, with nothing to return to, so the
            // bar's puzzle toggle is called instead.
            if (historial_puzzle.Count() <= 1) {
                if (keyboard) keyboard->ListenESC_counter = 0;
                show_swap_indicator = false;
                if (bar) bar->TOOGLE_GUI_PUZZLE({});
            } else {
                goBack(historial_puzzle);
            }
        }
        return;
    }
    if (interfaz == Interfaz::browser && historial.Count() > 1) {
        w_top = bar && bar->LeftBarHidden ? bar->LEFT_windowRectangle.width : 0.f;
        if (Gui::button({w_top, top_menu_y, 80, 32},
                        platform::GuiContent(KES::TRANS_lib::GuiText(178), Gui::icon("gui_prev_black")),
                        Gui::style("bw_topmenu_button")) ||
            escape())
            goBack(historial);
        w_top += 80;
        return;
    }
    // Reached by offline creations, or by a browser page with no step behind it. ESC is asked for
    // last, so it is not queried at all while the scene has no kind.
    if ((interfaz == Interfaz::browser || interfaz == Interfaz::offline_creations) && SceneHasKind() &&
        escape()) {
        if (keyboard) keyboard->ListenESC_counter = 0;
        if (bar) bar->Set_ExtensionInterface(nullptr);
    }
}
