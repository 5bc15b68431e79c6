// The browser toolbar action: the browser panel, back on the last ordinary page.
#include "browser/GUI_BROWSER.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/AA_lib.h"
#include "platform/base/Log.h"

void GUI_BAR::TOOGLE_GUI_BROWSER(const KES::FxArgs&) {
    using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;
    KES::AA_lib::Toggle_MouseTool(KES::AA_lib::mouseTool::nothing);
    auto* ext = extension();
    auto* bw = browser();
    if (!ext || !bw) return MissingPeer(ext ? "GUI_BROWSER" : "GUI_EXTENSION");
    platform::Log::message("TOOGLE_GUI_BROWSER");
    Set_ExtensionInterface(&ext->IF_EXT_BROWSER);
    // The puzzle browser and the local creations give way to the newest ordinary page.
    const bool aside =
        bw->fw && (bw->fw->interfaz == Interfaz::puzzle || bw->fw->interfaz == Interfaz::offline_creations);
    if (aside && bw->historial.Count() >= 1) {
        const auto newest = bw->historial.GetStep(0);
        if (newest && newest->fw) {
            bw->fw = newest->fw;
            bw->interfaz = newest->fw->interfaz;
        }
    }
    if (bw->historial.Count() == 0) bw->browse_home();
}
