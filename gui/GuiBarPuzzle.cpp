// The puzzle panel: the browser on the puzzle page of the scene's composition, on and off.
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/scene/SceneObject.h"

void GUI_BAR::TOOGLE_GUI_PUZZLE(const KES::FxArgs&) {
    auto browser = sceneObject().getComponent<GUI_BROWSER>();
    auto panels = sceneObject().getComponent<GUI_EXTENSION>();
    if (!browser || !panels) return;
    using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;
    if (ExtensionIF == &panels->IF_EXT_BROWSER && browser->interfaz == Interfaz::puzzle) {
        Set_ExtensionInterface(nullptr);
        if (auto* gui = controller()) gui->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        return;
    }
    Set_ExtensionInterface(&panels->IF_EXT_BROWSER);
    browser->interfaz = Interfaz::puzzle;
    browser->fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
    GUI_BROWSER::browseurl_prams bup;
    bup.url = "lpa=" + KES::Pack::STAGEs().main.PUZZLE.puzzle_alias;
    // A puzzle met before is shown from the puzzle history; a new one starts a new history.
    if (!browser->historial_puzzle.FindCachedStep(bup.url)) {
        browser->historial_puzzle = KES::BROWSER_lib::bw_history();
        bup.addstep = true;
    }
    browser->browserurl(std::move(bup));
}
