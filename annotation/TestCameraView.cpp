// The quiz's view restore: the orbit camera goes back to the saved angles, target and size, and
// the labels are checked again once it has settled.
#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/ControlZoom.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

platform::RoutineHandle TEST_Script::Reset_CameraView() {
    viewRestore_ = startRoutine(Corregir_CameraView(1));
    return viewRestore_;
}

platform::Routine TEST_Script::Corregir_CameraView(float multiplier) {
    auto& stage = KES::Pack::STAGEs().main;
    if (!MouseOrbit_Script) MouseOrbit_Script = sceneObject().getComponent<MouseOrbit>();
    if (!ControlZoom_Script) ControlZoom_Script = sceneObject().getComponent<ControlZoom>();
    auto* orbit = MouseOrbit_Script.get();
    // Without the orbit camera nobody would lower the flags: the view stays and nothing waits.
    if (!orbit) {
        platform::Log::warning("Corregir_CameraView: no orbit camera; the view stays");
        co_return;
    }
    orbit->CurrentXY = orbit->RealXY = glm::vec2(static_cast<float>(CamX), static_cast<float>(CamY));
    stage.CAMARA.CameraTargetRealPos = CameraTarget_Position;
    if (orbit->CameraTarget) orbit->CameraTarget->transform.position = CameraTarget_Position;
    stage.CAMARA.CurrentOrthoSize = Zoom * multiplier;
    if (auto* zoom = ControlZoom_Script.get()) zoom->CambiarZoom(1, 1);
    auto& AA = stage.ACT.AA;
    AA.orbitando = AA.moviendo_CameraTarget = true;
    auto& mouse = KES::Pack::MOUSE();
    mouse.differenceX = mouse.differenceY = 0;
    orbit->RefreshCamLocation();
    while (AA.orbitando || AA.moviendo_CameraTarget)
        co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    if (auto* labels = Labels()) labels->Comprobar_visibilidad_del_labels(false);
}

platform::Routine TEST_Script::Reset_CameraView_And_Find_Next_LabelIndex() {
    co_await startRoutine(Corregir_CameraView(1));
    if (!AccionActual_Script) AccionActual_Script = sceneObject().getComponent<AccionActual>();
    if (auto* scene = AccionActual_Script.get()) scene->Check_SCOPES(true);
    co_await platform::wait::EndOfFrame{};
    // Ended while the view came back: no question, and no results window over the dissection.
    if (!KES::Pack::STAGEs().main.quiz_enabled) {
        choosingNext_ = false;
        co_return;
    }
    Find_Next_LabelIndex();
}
