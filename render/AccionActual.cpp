#include "render/AccionActual.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "render/ObjectMaterial.h"

void AccionActual::update() {
    auto& act = KES::Pack::STAGEs().main.ACT;
    act.AA.MousePos = platform::Input::mousePosition();
    act.AA.MousePos_Difference = act.AA.MousePos - act.LAST.MousePos;
    // How the camera stood at the end of the last frame.
    const auto& last = act.LAST;
    if (last.orbitando || last.moviendo_CameraTarget || last.desplazar_CameraTarget_MANUALMENTE ||
        last.zooming) {
        const auto now = static_cast<float>(platform::FrameClock::time());
        auto& mouse = KES::Pack::MOUSE();
        mouse.TimeStart = now - 1.0f;
        mouse.TimeFinal = now + 1.0f;
    }
}

void AccionActual::Check_SCOPE_Sub(KES::ObjDat* OD) {
    if (!OD) return;
    OD->AdBC.actualizar_backculling();
    const auto& r = KES::GV::get().STAGEs.main.CAMARA.ScreenFrustrum;
    const bool inView =
        OD->AdVSB.Check_If_IsInFrustrum({r.x, r.y, r.width, r.height}, platform::Camera::main());
    if (auto renderer = OD->renderer.lock())
        renderer->enabled = !OD->AdBC.disable_renderer && inView && OD->AdT.Get_visibility();
}

void AccionActual::actualizar_frustrum() {
    for (const auto& OD : KES::GV::get().STAGEs.main.GOs.InPlay.Get_objs()) {
        if (!OD) break;
        Check_SCOPE_Sub(OD.get());
    }
}

void AccionActual::actualizar_VertexSphericalBOunds_PuntoCercano_SIN_CORRUTINA() {
    for (auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        od->AdVSB.Calcular_Vertex_Spherical_Bounds();
        od->AdVSB.listo_para_calcular_P_mas_cercano = true;
    }
}

void AccionActual::Check_SCOPES(bool now) {
    if (now)
        actualizar_frustrum();
    else
        KES::Pack::LAUNCH().LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
}
