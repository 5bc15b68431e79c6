/*
 * Turns the interaction flags of the last frame and this one into culling, shadow, label and
 * visibility work for the stage's in-play objects. The update picks the camera mask and samples
 * the pointer, then compares ACT.LAST with ACT.AA to find what moved, stopped or was released.
 * Camera movement stamps LastFrameScopable, and Check_SCOPES, run last, evaluates the objects
 * whose own stamp is older when their slot comes up. Work that needs the camera at rest or the
 * frame finished runs in routines. References to other components may be empty, so they are tested
 * before use.
 */
#include "render/AccionActual.h"

#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "render/BackCulling.h"
#include "render/ShadowCulling.h"
#include "render/ViewMODE_Script.h"

namespace {

auto& Stage() {
    return KES::Pack::STAGEs().main;
}

template <class Visit> void ForEachInPlay(Visit visit) {
    for (const auto& od : Stage().GOs.InPlay.objs) {
        // The first empty entry ends the list: with objects at 0 and 1 and a gap at 2, an object
        // at 3 is not visited.
        if (!od) return;
        visit(*od);
    }
}

bool CameraMoving(const KES::AA_lib::Actions& a) {
    return a.orbitando || a.moviendo_CameraTarget || a.desplazar_CameraTarget_MANUALMENTE || a.zooming;
}

// Some flag of the group went from set in `last` to clear in `now`.
template <class... Flags>
bool AnyEnded(const KES::AA_lib::Actions& last, const KES::AA_lib::Actions& now, Flags... flags) {
    // Each flag is compared only with itself, so a drag that ends while another begins counts as
    // ended here and as started in AnyStarted.
    return ((last.*flags && !(now.*flags)) || ...);
}

template <class... Flags>
bool AnyStarted(const KES::AA_lib::Actions& last, const KES::AA_lib::Actions& now, Flags... flags) {
    return ((!(last.*flags) && now.*flags) || ...);
}

} // namespace

// Called only on creation. A scene object missing at that moment leaves its references as they
// were, and the work that depends on them is skipped.
void AccionActual::fetchReferences() {
    auto& self = sceneObject();
    auto& scene = platform::Scene::current();
    MouseOrbit_Script = self.getComponent<MouseOrbit>();
    TEST_Script = self.getComponent<::TEST_Script>();
    BackCulling_Script = self.getComponent<KES::BackCulling>();
    ShadowCulling_Script = self.getComponent<ShadowCulling>();
    Batching_Script = self.getComponent<KES::Batching>();
    viewMODE_Script = self.getComponent<ViewMODE_Script>();
    if (auto plane = scene.findShared("PLANO1"))
        PosicionDelPlano_Script = plane->getComponent<PosicionDelPlano>();
    if (auto arrays = scene.findShared("ARRAYS")) {
        TEXTURES_Script = arrays->getComponent("TEXTURES_Script");
        HISTOLOGYS_Script = arrays->getComponent("HISTOLOGYS_Script");
        MESHES_Script = arrays->getComponent("MESHES_Script");
        LABELS_Script = arrays->getComponent<::LABELS_Script>();
    }
    if (auto gui = scene.findShared("GUI")) {
        GUI_CONTROLLER_Script = gui->getComponent<GUI_CONTROLLER>();
        GUI_BAR_Script = gui->getComponent<GUI_BAR>();
    }
    if (auto bg = scene.findShared("BG")) {
        OrientarPlano_Script = bg->getComponent<OrientarPlano>();
        OrientarBisturi_Script = bg->getComponent<OrientarBisturi>();
    }
}

void AccionActual::onCreate() {
    fetchReferences();
}

void AccionActual::pickCullingMask() {
    auto* camera = platform::Camera::main();
    if (!camera) return;
    auto* gui = GUI_CONTROLLER_Script.get();
    // The preview wins over the panel: while one is being made the structures stay in the mask,
    // even if the bar covers more than half the screen.
    const bool preview = gui && gui->GetCurrentStep() == KES::GUI_lib::GUIStep::creatingTexturePreview;
    const auto* bar = GUI_BAR_Script.get();
    if (bar && bar->MoreThanHalfScreen && !preview)
        camera->cullingMask = NoModelsCullingMask;
    else
        camera->cullingMask = preview ? OnlyModelsCullingMask : GamingCullingMask;
}

void AccionActual::reactToCutDrags() {
    using A = KES::AA_lib::Actions;
    const auto& act = Stage().ACT;
    const auto& last = act.LAST;
    const auto& now = act.AA;
    auto* backCulling = BackCulling_Script.get();
    if (!backCulling) return;
    const auto* plane = PosicionDelPlano_Script.get();
    const bool follows = plane && plane->CAMERATARGET_Follower;
    // When the plane follows the camera target, the end of its drag forces no refresh. Without a
    // plane component `follows` is false and the refresh runs.
    if (!follows &&
        AnyEnded(last, now, &A::deslizando_plano_ALT, &A::deslizando_plano_MOUSE, &A::orientando_plano))
        backCulling->Forzar_RefreshBackculling();
    if (AnyEnded(last, now, &A::deslizando_bisturi_ALT, &A::deslizando_bisturi_MOUSE, &A::orientando_bisturi))
        backCulling->Forzar_RefreshBackculling();
    // Must come after the refreshes: if one drag ends and another starts in the same frame, the
    // culls have to end up disabled for the new drag.
    if (AnyStarted(last, now, &A::deslizando_plano_ALT, &A::deslizando_plano_MOUSE, &A::orientando_plano,
                   &A::deslizando_bisturi_ALT, &A::deslizando_bisturi_MOUSE, &A::orientando_bisturi))
        backCulling->Desactivar_los_cull();
}

void AccionActual::update() {
    pickCullingMask();
    auto& stage = Stage();
    auto& act = stage.ACT;
    act.AA.MousePos = platform::Input::mousePosition();
    act.AA.MousePos_Difference = act.AA.MousePos - act.LAST.MousePos;
    // Tests last frame's flags, so the frame after a movement ends still gets this work and sees
    // the final camera position.
    if (CameraMoving(act.LAST)) {
        if (auto* labels = LABELS_Script.get()) labels->waiting_to_finish_visibility = true;
        // Objects stamped before this frame become due again in Check_SCOPES.
        KES::Pack::LAUNCH().LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
        const auto now = static_cast<float>(platform::FrameClock::time());
        auto& mouse = KES::Pack::MOUSE();
        mouse.TimeStart = now - 1.0f;
        mouse.TimeFinal = now + 1.0f;
        // Moves the start of the fading with the camera: with a distance of 10 and a calibre of 5,
        // a point keeps full strength up to 11 and reaches the floor of 0.35 at 14.25.
        stage.ATENUACION.MinimaDistancia = stage.CAMARA.distance;
        actualizar_frustrum();
    }
    if (act.AA.permitir_Corout_2o_plano) {
        // True only in the frame where parado goes from clear to set, so the work at rest runs
        // once per stop.
        const bool stopped = act.AA.parado && !act.LAST.parado;
        if (act.AA.MouseTool == KES::AA_lib::mouseTool::etiquetando && !act.AA.orbitando &&
            !act.LAST.orbitando)
            if (auto* labels = LABELS_Script.get()) labels->Comprobar_visibilidad_del_labels(false);
        if (stopped) Acciones_Al_PARARSE();
    }
    // While an orbit goes on, this is the second count in the frame, after the one for LAST above:
    // a period of 20 calls then lasts 10 frames.
    if (act.AA.orbitando) actualizar_frustrum();
    if (act.LAST.desplazar_CameraTarget_MANUALMENTE && !act.AA.desplazar_CameraTarget_MANUALMENTE)
        buscar_centro_de_rotacion_CORROUTINA();
    reactToCutDrags();
    Check_SCOPES(false);
}

void AccionActual::actualizar_frustrum() {
    ++frustrum_counter;
    // Only the call that wraps the counter to 0 goes on: with a period of 20, calls 20, 40 and 60
    // refresh. A period of 1 or less refreshes on every call.
    if (frustrum_counter >= actualizar_frustrum_cada) frustrum_counter = 0;
    if (frustrum_counter != 0) return;
    if (auto* vm = viewMODE_Script.get()) vm->Actualizar_SOMBRAS();
}

void AccionActual::Acciones_Al_PARARSE() {
    platform::Log::message("Acciones_Al_PARARSE");
    // Only adds one to the count, so a stop refreshes the light's shadows just when the period is
    // due.
    actualizar_frustrum();
    if (auto* labels = LABELS_Script.get()) labels->Comprobar_visibilidad_del_labels(true);
    actualizar_cullers();
    if (auto* bar = GUI_BAR_Script.get()) bar->CheckVisibilities();
}

void AccionActual::Check_SCOPES(bool forzar) {
    const auto F = static_cast<float>(platform::FrameClock::frameCount());
    if (Stage().StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer) return;
    const auto& launch = KES::Pack::LAUNCH();
    // At least one slot, or the modulo below would divide by zero.
    const int slots = std::max(launch.ScoperControler, 1);
    const auto slot = static_cast<int>(static_cast<int64_t>(F) % slots);
    const auto scopable = static_cast<float>(launch.LastFrameScopable);
    // Indexed: an evaluation may add or remove objects of the list.
    auto& objs = Stage().GOs.InPlay.objs;
    for (std::size_t i = 0; i < objs.size() && objs[i]; ++i) {
        KES::ObjDat& od = *objs[i];
        // -1 means no slot yet. The random choice spreads the objects over the frames, and the
        // object keeps its slot afterwards.
        if (od.RandomScope == -1) od.RandomScope = platform::Random::range(0, slots);
        // With 10 slots and camera movement last stamped at frame 100, an object in slot 3 is
        // evaluated at frame 103. Its stamp of 103 is then not below 100, so frame 113 skips it
        // unless the camera has moved again.
        const bool due = forzar || (od.RandomScope == slot && od.LastFrameScoped < scopable);
        // An object still loading gets no stamp, so it stays due and is evaluated in a later turn
        // of its slot once loaded.
        if (!due || !od.AdVSB.LOAD_COMPLETED) continue;
        // Held only while evaluated: most frames evaluate few of the objects.
        const auto OD = objs[i];
        OD->LastFrameScoped = F;
        Check_SCOPE_Sub(OD.get());
    }
}

void AccionActual::Check_SCOPE_Sub(KES::ObjDat* OD) {
    if (!OD || OD->SOType != KES::SceneObjectType::model3D) return;
    ++evaluations;
    auto& bounds = OD->AdVSB;
    if (bounds.listo_para_calcular_P_mas_cercano) {
        bounds.Calcular_IsBig();
        if (bounds.IsBigEnoughtForVisibility) bounds.Calcular_Punto_mas_cercano();
    }
    // The order matters: attenuation reads the nearest point refreshed above and sets
    // EstructuraVisible, back-culling decides disable_renderer, and the view test below depends on
    // both.
    OD->AdA.Calcular_Visibilidad_por_atenuacion();
    OD->AdBC.actualizar_backculling();
    if (OD->AdA.EstructuraVisible && bounds.IsBigEnoughtForVisibility && !bounds.IsHidden &&
        !OD->AdBC.disable_renderer) {
        const auto& r = Stage().CAMARA.ScreenFrustrum;
        bounds.Check_If_IsInFrustrum({r.x, r.y, r.width, r.height}, platform::Camera::main());
    }
    OD->AdSC.actualizar_shadowculling();
    OD->AdVM.Comprobar_Visibilidad();
    const auto& last = Stage().ACT.LAST;
    // A set IsHidden skips the view test above. Clearing it after camera movement lets the next
    // evaluation test the object again.
    if (last.orbitando || last.moviendo_CameraTarget || last.zooming) bounds.IsHidden = false;
}

void AccionActual::Forzar_Visibilidad() {
    if (Stage().StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer) return;
    ForEachInPlay([](KES::ObjDat& od) {
        if (auto renderer = od.renderer.lock()) renderer->enabled = true;
    });
}

// Forces the shadow pass only; back-culling is decided again when cut drags end and in each
// object's evaluation.
void AccionActual::actualizar_cullers() {
    if (auto* shadows = ShadowCulling_Script.get()) shadows->Forzar_RefreshShadowculling();
}

void AccionActual::actualizar_VertexSphericalBOunds_PuntoCercano_SIN_CORRUTINA() {
    ForEachInPlay([](KES::ObjDat& od) { od.AdVSB.Calcular_Punto_mas_cercano(); });
}

void AccionActual::actualizar_VertexSphericalBOunds_PuntoCercano() {
    ++VSBPC;
    // The count wraps after 59, so the routine starts on calls 5, 65, 125 and so on, once in 60.
    if (VSBPC > 59) VSBPC = 0;
    if (VSBPC == 5) startRoutine(PuntoCercano_CORRUTINA());
}

platform::Routine AccionActual::PuntoCercano_CORRUTINA() {
    co_await platform::wait::EndOfFrame{};
    actualizar_VertexSphericalBOunds_PuntoCercano_SIN_CORRUTINA();
}

void AccionActual::buscar_centro_de_rotacion_CORROUTINA() {
    startRoutine(centro_de_rotacion());
}

platform::Routine AccionActual::centro_de_rotacion() {
    while (!Stage().ACT.AA.parado)
        co_await platform::wait::EndOfFrame{};
    // Fetched after the wait, because the orbit component, camera or target may have gone in the
    // meantime.
    auto* orbit = MouseOrbit_Script.get();
    auto* camera = platform::Camera::main();
    auto target = orbit ? orbit->CameraTarget.lock() : nullptr;
    if (!orbit || !camera || !target) co_return;
    const glm::vec3 screen = camera->worldToScreenPoint(target->transform.position);
    // Casts a ray through the target's place on the screen. Without a hit, CameraTargetRealPos
    // keeps its value.
    const auto hit =
        orbit->buscar_hitpoint(camera->screenPointToRay({screen.x, screen.y}), "BODY_ESTRUCTURES", false);
    if (hit && !hit->NULL_hit) Stage().CAMARA.CameraTargetRealPos = hit->RaycastHit.point;
}
