#include "render/AccionActual.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/gfx/Camera.h"
#include "render/ObjectMaterial.h"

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
