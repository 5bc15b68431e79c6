// The puzzle toolbar action: the puzzle browser of the scene on and off.
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/scene/SceneObject.h"

void GUI_BAR::TOOGLE_GUI_PUZZLE(const KES::FxArgs&) {
    // Emphasis and the easy interface are cleared before anything can return, so each exit below
    // calls CheckVisibilities to work the buttons out again.
    DESENFATIZE();
    Set_EasyInterface(nullptr);
    auto browser = sceneObject().getComponent<GUI_BROWSER>();
    auto* ext = extension();
    if (!browser || !ext) {
        CheckVisibilities();
        return;
    }
    // Both tests are needed: the bookmarks use the same extension, and from there the click must
    // switch to the puzzle instead of closing.
    if (ExtensionIF == &ext->IF_EXT_BROWSER && browser->interfaz == GUI_BROWSER::Interfaz::puzzle) {
        Set_ExtensionInterface(nullptr);
        if (auto* gui = controller()) gui->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        CheckVisibilities();
        return;
    }
    Set_ExtensionInterface(&ext->IF_EXT_BROWSER);
    browser->interfaz = GUI_BROWSER::Interfaz::puzzle;
    const std::string url = "lpa=" + KES::Pack::STAGEs().main.PUZZLE.puzzle_alias;
    browser->fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
    browser->fw->view = KES::BROWSER_lib::bw_framework_view::C;
    // An alias "abc" gives "lpa=abc". If the history already holds it, the history is kept and no
    // step is added; otherwise the history starts empty and this page becomes its step.
    const bool known = browser->historial_puzzle.FindCachedStep(url) != nullptr;
    if (!known) browser->historial_puzzle = KES::BROWSER_lib::bw_history();
    GUI_BROWSER::browseurl_prams bup;
    bup.url = url;
    bup.addstep = !known;
    browser->browserurl(std::move(bup));
    // The instruction is shown on the first opening and not again while the flag stays false.
    if (puzzleinstructions) {
        ShowCentred(KES::TRANS_lib::GuiText(542), 15.f, browser->TX_puzzle_instruction.get());
        puzzleinstructions = false;
    }
    CheckVisibilities();
}
