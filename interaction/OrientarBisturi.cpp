/*
 * Drives a spherical cut through shared step values: Rajar picks the centre and moves to step 2,
 * and FinalizarEsferico returns to step 1 and requests the update of the cut objects. A routine
 * then refreshes the view and the tools over the following frame ends. Requests to the sphere are
 * plain flags and values set on its component, which is enabled so that it can act on them.
 */
#include "interaction/OrientarBisturi.h"

#include "core/AtlasStage.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/HitPoint.h"
#include "interaction/MouseOrbit.h"
#include "interaction/PosicionDelBisturi.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"
#include "render/BackCulling.h"

void OrientarBisturi::onCreate() {
    FindPeers();
}

// Fills in only the pointers that are still null, so it can be called before each use and picks up
// objects created after onCreate.
void OrientarBisturi::FindPeers() {
    auto& scene = platform::Scene::current();
    if (!PosicionDelBisturi_Script)
        if (auto* o = scene.find("BISTURI1"))
            PosicionDelBisturi_Script = o->getComponentPtr<PosicionDelBisturi>();
    if (auto* camera = platform::Camera::main()) {
        auto& object = camera->sceneObject();
        if (!BackCulling_Script) BackCulling_Script = object.getComponentPtr<KES::BackCulling>();
        if (!AccionActual_Script) AccionActual_Script = object.getComponentPtr<AccionActual>();
        if (!MouseOrbit_Script) MouseOrbit_Script = object.getComponentPtr<MouseOrbit>();
    }
}

glm::vec3 OrientarBisturi::RoundedCentre(const glm::vec3& hit) {
    using KES::NumberText::RoundTo;
    return {RoundTo(hit.x, 2), RoundTo(hit.y, 2), RoundTo(hit.z, 2)};
}

void OrientarBisturi::Rajar() {
    auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    if (!aa.orientando_bisturi) return;
    // A pointer over the GUI blocks the pick, except where MouseOverGUI_CENT is set.
    if (KES::AA_lib::CheckMouseOverGUI() && !aa.MouseOverGUI_CENT) return;
    FindPeers();
    const glm::vec2 pointer = KES::Pack::MOUSE().current_Screen;
    // Stored before the pick, so it changes even when nothing is hit.
    E1SP = glm::vec3(pointer, 0.0f);
    auto* camera = platform::Camera::main();
    if (!camera || !MouseOrbit_Script) return;
    const auto hit =
        MouseOrbit_Script->buscar_hitpoint(camera->screenPointToRay(pointer), "BODY_ESTRUCTURES", false);
    // A miss can be a null pointer or a hit marked NULL_hit; either way the old centre and the
    // step stay as they were.
    if (!hit || hit->NULL_hit) return;
    if (PosicionDelBisturi_Script) {
        PosicionDelBisturi_Script->E1 = RoundedCentre(hit->RaycastHit.point);
        PosicionDelBisturi_Script->enabled = true;
    }
    aa.orientando_bisturi_step = 2;
}

void OrientarBisturi::FinalizarEsferico() {
    FindPeers();
    auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    if (BackCulling_Script) BackCulling_Script->Desactivar_los_cull();
    aa.orientando_bisturi_step = 1;
    aa.orientando_bisturi = false;
    if (PosicionDelBisturi_Script) PosicionDelBisturi_Script->actualizar_bisturi_en_los_objetos = true;
    startRoutine(AfterCut());
}

void OrientarBisturi::actualizar_tras_el_click() {
    startRoutine(AfterCut());
}

void OrientarBisturi::Desplazar(float delta) {
    FindPeers();
    auto* sphere = PosicionDelBisturi_Script;
    if (!sphere) return;
    sphere->solo_desplazar = true;
    sphere->movimiento = delta;
    // The sphere receives both the change and the new total: a radius of 2 with a delta of 0.5
    // gives Er 2.5 and movimiento 0.5.
    sphere->Er += delta;
    sphere->actualizar_bisturi_en_los_objetos = true;
    sphere->enabled = true;
}

// Unlike the plane's, it records no undo state: the menu asks for one at the next release.
platform::Routine OrientarBisturi::AfterCut() {
    co_await platform::wait::EndOfFrame{};
    // Enabled again here in case it was switched off during the frame that has just ended; the
    // second wait gives it another frame before the view is refreshed.
    if (PosicionDelBisturi_Script) PosicionDelBisturi_Script->enabled = true;
    co_await platform::wait::EndOfFrame{};
    if (BackCulling_Script) BackCulling_Script->listo_para_backculling = true;
    auto* gui = platform::Scene::current().find("GUI");
    if (auto* bar = gui ? gui->getComponentPtr<GUI_BAR>() : nullptr) bar->CheckVisibilities();
    if (AccionActual_Script) AccionActual_Script->Acciones_Al_PARARSE();
    if (auto* tools = gui ? gui->getComponentPtr<GUI_TOOLS>() : nullptr) tools->OpenDeslizador();
}
