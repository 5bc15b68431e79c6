// The editor's peers, its page icons, the scroll view of the page and the section headers.
#include "annotation/GUI_ENVIRONMENT.h"

#include "annotation/GUI_TIMELINE.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/MouseOrbit.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using platform::Gui;
using platform::GuiRect;

// Looked up afresh on each call, and null when the component is absent, so callers must test the
// result.
GUI_CONTROLLER* GUI_ENVIRONMENT::controller() {
    return sceneObject().getComponent<GUI_CONTROLLER>().get();
}

GUI_TIMELINE* GUI_ENVIRONMENT::timeline() {
    return sceneObject().getComponent<GUI_TIMELINE>().get();
}

// Unlike the two lookups above, this one searches the whole scene, not just this object.
MouseOrbit* GUI_ENVIRONMENT::orbit() {
    return platform::Scene::current().findComponent<MouseOrbit>().get();
}

std::shared_ptr<KES::ObjDat> GUI_ENVIRONMENT::LastClicked() const {
    auto cursor = sceneObject().getComponent<GUI_CURSOR>();
    if (!cursor) return nullptr;
    // The cursor's handle is weak; the locked temporary keeps the structure alive until Find has
    // returned the shared pointer.
    return KES::Pack::STAGEs().main.GOs.InPlay.Find(cursor->LastClickedOD.lock().get());
}

// Moves h down by the header's 24 units whether or not it is clicked, so whatever is drawn next
// starts below it.
void GUI_ENVIRONMENT::Header(const char* text, bool& flag) {
    if (Gui::button({w, h, W() + 10, 24}, text, Gui::style("ev_h4_left"))) flag = !flag;
    h += 24;
}

void GUI_ENVIRONMENT::Make_MAIN(const GuiRect& WindowRect) {
    auto* gui = controller();
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    // A hidden left bar shifts the icons from 0 and 40 to 30 and 70.
    const float x0 = bar && bar->LeftBarHidden ? 30.0f : 0.0f;
    const auto& clear = Gui::style("b_transparent");
    // Clicks are handled before the switch below, so the new page's handler is installed in the
    // same call.
    if (bar && Gui::button({x0, 0, 32, 32}, bar->UIBut_ENVIRONMENT.get(), clear))
        stage = enviroment_stage::info;
    auto* player = timeline();
    if (KES::Pack::STAGEs().main.StageType == KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer &&
        player && Gui::button({x0 + 40, 0, 32, 32}, player->TX_Play.get(), clear))
        stage = enviroment_stage::frame;
    DragHelper& DH = DH_Environment;
    // For a 300 by 500 window the outer rectangle is 320 by 470 and starts below the icons; the
    // content and active area drop the extra 20 and are 300 wide.
    DH.RECT_EXT = {0, 40, WindowRect.width + 20, WindowRect.height - 30};
    // The content height is the value h holds before this call installs the page's handler.
    DH.RECT_int = {0, 0, DH.RECT_EXT.width - 20, h};
    DH.RECT_ACTIVE = {WindowRect.x + DH.RECT_EXT.x, WindowRect.y + DH.RECT_EXT.y, DH.RECT_EXT.width - 20,
                      DH.RECT_EXT.height};
    // The handler object is created once and its function replaced on later calls. The lambdas
    // capture this, so they must not run after this object is gone.
    if (!DH.FxH) DH.FxH = std::make_shared<KES::FxHandler>();
    switch (stage) {
    case enviroment_stage::info:
        DH.FxH->set([this](const KES::FxArgs& e) { Make_INFO_DragablArea(e); });
        break;
    case enviroment_stage::frame:
        DH.FxH->set([this](const KES::FxArgs& e) { Make_FRAME_DragablArea(e); });
        break;
    case enviroment_stage::estructures:
        DH.FxH->set([this](const KES::FxArgs& e) { Make_ESTRUCTURES_DragablArea(e); });
        break;
    // Any other stage leaves the previously set handler in place.
    default:
        break;
    }
    if (gui) gui->DraggableScrollView(DH);
}

void GUI_ENVIRONMENT::Make_ESTRUCTURES_DragablArea(const KES::FxArgs&) {}
