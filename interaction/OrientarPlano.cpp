/*
 * Cuts with a plane spanned by the viewing direction and a line on the screen, from a fixed start
 * point to the pointer. The shared orientando_plano_step holds the state: at 1 a call to Cortar
 * starts a placement, at 2 update re-aims the plane each frame, and the next Cortar finishes it.
 * While the line has no usable direction degenerate_ is set, and finishing then leaves the cut
 * objects and the undo record alone.
 */
#include "interaction/OrientarPlano.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MATHF_lib.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"
#include "render/BackCulling.h"

#include <string>

using KES::AA_lib::mouseTool;
using KES::MATHF_lib::Unit;

namespace {

std::string Text(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Null when either the object or the component on it is absent, so callers need a single test.
template <class T> T* On(const char* object) {
    auto* o = platform::Scene::current().find(object);
    return o ? o->getComponentPtr<T>() : nullptr;
}

} // namespace

void OrientarPlano::onCreate() {
    FindPeers();
}

void OrientarPlano::FindPeers() {
    if (!PosicionDelPlano_Script) PosicionDelPlano_Script = On<PosicionDelPlano>("PLANO1");
    if (auto* camera = platform::Camera::main()) {
        auto& object = camera->sceneObject();
        if (!BackCulling_Script) BackCulling_Script = object.getComponentPtr<KES::BackCulling>();
        if (!AccionActual_Script) AccionActual_Script = object.getComponentPtr<AccionActual>();
    }
}

void OrientarPlano::update() {
    if (KES::Pack::STAGEs().main.ACT.AA.orientando_plano_step == 2) Orient();
}

void OrientarPlano::Cortar() {
    const auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    if (aa.MouseTool != mouseTool::orientando_plano || KES::AA_lib::CheckMouseOverGUI()) return;
    // Update has to run for the plane to follow the pointer once the placement has started.
    enabled = true;
    FindPeers();
    if (aa.orientando_plano_step != 1)
        Finish();
    else
        Start();
}

void OrientarPlano::Finish() {
    auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    if (BackCulling_Script) BackCulling_Script->Desactivar_los_cull();
    aa.orientando_plano_step = 1;
    // Cortar acts only under the plane tool, so further calls do nothing until that tool is chosen
    // again.
    KES::AA_lib::Set_MouseTool(mouseTool::nothing);
    // A line without length spans no plane: nothing is pushed and nothing recorded.
    if (PosicionDelPlano_Script && !degenerate_)
        PosicionDelPlano_Script->actualizar_plano_en_los_objetos = true;
    // The routine receives the value as it is now; the reset on the next line does not reach it.
    startRoutine(AfterCut(!degenerate_));
    degenerate_ = false;
    if (PosicionDelPlano_Script) PosicionDelPlano_Script->ShowGuide(false);
}

void OrientarPlano::Start() {
    auto* bar = On<GUI_BAR>("GUI");
    auto* camera = platform::Camera::main();
    if (!bar || !camera) return;
    origenSP = glm::vec3(bar->CentralFX_center, 0.0f);
    const platform::Ray view = camera->screenPointToRay(glm::vec2(origenSP));
    // Only the direction comes from the screen ray; the test starts at the camera's own position.
    const platform::Ray check{camera->position(), view.direction};
    // A miss leaves the step at 1, so the next Cortar tries to start again.
    if (!platform::PhysicsWorld::current().raycast(check, 10000.0f, MyLayerMask)) return;
    auto& aa = KES::Pack::STAGEs().main.ACT.AA;
    aa.orientando_plano_step = 2;
    // No plane has been computed yet, so finishing before the first successful Orient pushes
    // nothing.
    degenerate_ = true;
    if (!PosicionDelPlano_Script) return;
    PosicionDelPlano_Script->enabled = true;
    PosicionDelPlano_Script->movimiento = 0;
    PosicionDelPlano_Script->ShowGuide(true);
}

void OrientarPlano::Orient() {
    FindPeers();
    auto* plane = PosicionDelPlano_Script;
    auto* camera = platform::Camera::main();
    auto* tools = On<GUI_TOOLS>("GUI");
    if (!plane || !camera || !tools || !tools->CentralHitPoint) return;
    plane->enabled = true;
    const glm::vec3 P = tools->CentralHitPoint->RaycastHit.point;
    // The start point has depth 0, so this is its place on the camera's own plane; the distance
    // from there to P then serves as the depth for both ends of the line.
    const glm::vec3 A = camera->screenToWorldPoint(origenSP);
    const float distance = glm::length(A - P);
    const glm::vec3 S1 = camera->screenToWorldPoint({origenSP.x, origenSP.y, distance});
    const glm::vec3 f = Unit(camera->forward());
    const glm::vec2 pointer = KES::Pack::MOUSE().current_Screen;
    const glm::vec3 S2 = camera->screenToWorldPoint({pointer.x, pointer.y, 0.0f}) + f * distance;
    const glm::vec3 r = Unit(S1 - S2);
    // Perpendicular to both the view and the line, so the plane is seen edge-on. With f (0, 0, 1)
    // and r (1, 0, 0) the cross product is (0, 1, 0) and n is (0, -1, 0).
    const glm::vec3 n = -Unit(glm::cross(f, r));
    // Unit returns an exact zero vector for a pointer on the start point or a line along the view,
    // so the exact comparison is enough.
    degenerate_ = n == glm::vec3(0.0f);
    if (degenerate_) return;
    plane->Origin = P;
    plane->Vright = r;
    plane->Vforward = f;
    plane->Vup = Unit(n);
    // The guide grows with the zoom to keep its size on screen: an orthographic size of 5 gives
    // 10.
    plane->PlaceGuide(KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize * 2.0f);
    platform::Log::message("OrientarPlano Origin " + Text(P) + " Vright " + Text(r) + " Vforward " + Text(f) +
                           " Vup " + Text(plane->Vup));
}

void OrientarPlano::Desplazar(float delta) {
    FindPeers();
    auto* plane = PosicionDelPlano_Script;
    if (!plane) return;
    plane->solo_desplazar = true;
    // Just the change is handed over; this class keeps no running total of the shift.
    plane->movimiento = delta;
    plane->actualizar_plano_en_los_objetos = true;
    plane->enabled = true;
}

void OrientarPlano::actualizar_tras_el_click() {
    startRoutine(AfterCut(true));
}

platform::Routine OrientarPlano::AfterCut(bool record) {
    co_await platform::wait::EndOfFrame{};
    if (PosicionDelPlano_Script) PosicionDelPlano_Script->enabled = true;
    co_await platform::wait::EndOfFrame{};
    if (BackCulling_Script) BackCulling_Script->listo_para_backculling = true;
    if (auto* bar = On<GUI_BAR>("GUI")) bar->CheckVisibilities();
    if (AccionActual_Script) AccionActual_Script->Acciones_Al_PARARSE();
    if (auto* tools = On<GUI_TOOLS>("GUI")) tools->OpenDeslizador();
    // An unusable line still gets the view and tool refresh above, but adds no undo state.
    if (!record) co_return;
    // The routine is started on the STATER_Script component, which therefore runs it instead of
    // this one.
    if (auto* stater = On<STATER_Script>("GUI")) stater->startRoutine(stater->AddState_CORR(false));
}
