// The modal-window component: its peers, the return record and the editors' close.
#include "dialogs/GUI_MODALWINDOW.h"

#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "composition/COMPS_Script.h"
#include "composition/ContentAnchors.h"
#include "core/LOADER_Script.h"
#include "core/RESOURCES_Script.h"
#include "core/STATER_Script.h"
#include "core/TRANSLATIONS_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/AA_lib.h"
#include "interaction/MouseOrbit.h"
#include "net/Deserializador_Script.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/ViewMODE_Script.h"

#include <string_view>

namespace {

// Fills `ref` from the named object when it is still empty.
template <class T> void FindOn(platform::Ref<T>& ref, const platform::SceneObject* object) {
    // A ref already set is kept. A missing object or component leaves it empty, so a later call
    // can try again.
    if (!ref && object) ref = object->getComponent<T>();
}

} // namespace

void GUI_MODALWINDOW::onCreate() {
    FindPeers();
}

// Runs at creation and again from the editors before they use a peer, so objects that were not in
// the scene at creation can still be picked up. Callers must still test each ref, as a peer may be
// missing after the call.
void GUI_MODALWINDOW::FindPeers() {
    auto& scene = platform::Scene::current();
    FindOn(GUI_CONTROLLER_Script, &sceneObject());
    // Without a main camera these four refs stay as they are, and the lookups below go on
    // regardless.
    if (auto* camera = platform::Camera::main()) {
        const platform::SceneObject* main = &camera->sceneObject();
        FindOn(AccionActual_Script, main);
        FindOn(MouseOrbit_Script, main);
        FindOn(ViewMODE_Script, main);
        FindOn(TEST_Script, main);
    }
    const platform::SceneObject* arrays = scene.find("ARRAYS");
    FindOn(LABELS_Script, arrays);
    FindOn(MESHES_Script, arrays);
    FindOn(COMPS_Script, arrays);
    FindOn(TEXTURES_Script, arrays);
    FindOn(TRANSLATIONS_Script, arrays);
    FindOn(ESTRUCTURES_Script, arrays);
    FindOn(HISTOLOGYS_Script, arrays);
    FindOn(RESOURCES_Script, scene.find("RESOURCES"));
    FindOn(Deserializador_Script, scene.find("DESERIALIZADOR"));
    FindOn(LOADER_Script, scene.find("LOADER"));
}

void GUI_MODALWINDOW::MakeMODALWINDOW_window() {}

// Must be set before an editor opens: CloseEditor and close_ONLOADMSG_easy both go back to the
// step stored here. The window is kept as a plain pointer, so this component does not own it.
void GUI_MODALWINDOW::SET_ReturnTO(KES::GUI_lib::InterfaceWindow* IF, KES::GUI_lib::GUIStep GS) {
    ReturnTO_ExtensionFX = IF;
    ReturnTO_GUIStep = GS;
}

void GUI_MODALWINDOW::Close_EditionLabel() {
    // The flag asks for the labels' visibility to be checked again after closing; the colour-ball
    // editor passes false and skips that.
    CloseEditor(true);
}

void GUI_MODALWINDOW::Close_EditionColorBalls() {
    CloseEditor(false);
}

// The side panel stays open underneath the floating one, so only the step is restored. The
// snapshot follows the step's return: the last scene is stored only outside the editors.
void GUI_MODALWINDOW::CloseEditor(bool labels) {
    FindPeers();
    KES::AA_lib::Set_MouseTool(KES::AA_lib::mouseTool::nothing);
    if (GUI_CONTROLLER_Script) GUI_CONTROLLER_Script->SetCurrentStep(ReturnTO_GUIStep);
    if (auto* stater = sceneObject().getComponentPtr<STATER_Script>()) stater->AddState();
    if (auto* bar = sceneObject().getComponentPtr<GUI_BAR>()) {
        // The floating panel is removed first, so that the visibility check runs with it already
        // gone.
        bar->Set_EasyInterface(nullptr);
        bar->CheckVisibilities();
    }
    // Comes after the step has been restored and the panel removed, so the check sees the state
    // outside the editor.
    if (labels && LABELS_Script) LABELS_Script->Comprobar_visibilidad_del_labels();
}
