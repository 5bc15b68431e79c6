// The pointer component's opening of the central menu.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/scene/SceneObject.h"

// Opens the central menu at the point (x, y), unless a controller is present with INTERFAZLITE
// set. The panel number is stored in the tools before the bar gets its position and callback. That
// callback holds a plain pointer to the bar, so it must not outlive it.
void GUI_CURSOR::ShowCentralMenu(float x, float y, int panel) {
    auto& object = sceneObject();
    auto gui = object.getComponent<GUI_CONTROLLER>();
    if (gui && gui->INTERFAZLITE) return;
    if (auto flash = object.getComponent<GUI_FLASH>()) flash->FH.Clear();
    KES::Pack::STAGEs().main.ACT.AA.MouseOverGUI_CENT = true;
    if (auto tools = object.getComponent<GUI_TOOLS>()) tools->CentralMenu = panel;
    auto bar = object.getComponent<GUI_BAR>();
    if (!bar) return;
    bar->SetCENTOnCenterFX({x, y});
    GUI_BAR* b = bar.get();
    b->SetCentralFX([b](const KES::FxArgs& e) { b->CENT_SuperTools(e); });
}
