/*
 * Decides whether an object's renderer is on and passes view mode changes on to its material. The
 * decision starts at on and each source can only turn it off, so their order does not change the
 * result. Comprobar_Visibilidad writes it to both the renderer and isVisible; without an owner or
 * a renderer both stay as they were.
 */
#include "render/FinalVisibility.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/gfx/Renderer.h"
#include "render/RenderPacks.h"

namespace KES::ASIGNADORES_lib {

namespace {

bool HiddenByViewMode(const AdVM& vm, ViewMODE mode) {
    switch (mode) {
    case ViewMODE::NORMAL:
        return vm.Ocultar_Normal;
    case ViewMODE::COLORTAC:
        return vm.Ocultar_COLORTAC;
    case ViewMODE::TAC:
        return vm.Ocultar_TAC;
    case ViewMODE::ISOLATION:
        // The other modes name what they hide; isolation names what it shows, hence the negation.
        return !vm.Visible_AISLADO;
    }
    return false;
}

} // namespace

void AdVM::Comprobar_Visibilidad() {
    if (!Root_ObjDat) return;
    auto renderer = Root_ObjDat->renderer.lock();
    if (!renderer) return;
    const auto& od = *Root_ObjDat;
    bool on = true;
    // The culling flags count only under a preset that optimizes. Otherwise they are ignored and
    // shadows are switched on, where the renderer is of the type that has them.
    if (Pack::QUALITYs().Current_AQ.optimize) {
        on = od.AdA.EstructuraVisible && od.AdVSB.IsInFrustrum && od.AdVSB.IsBigEnoughtForVisibility &&
             !od.AdBC.disable_renderer;
    } else if (auto* drawn = dynamic_cast<platform::Renderer*>(renderer.get())) {
        drawn->castShadows = true;
        drawn->receiveShadows = true;
    }
    if (od.AdT.active && od.AdT.disable_renderer) on = false;
    if (HiddenByViewMode(*this, Pack::STAGEs().main.VIEW.VIEWMODE)) on = false;
    renderer->enabled = on;
    isVisible = on;
}

void AdVM::Actualizar_ViewMODE() {
    Comprobar_Visibilidad();
    if (!Root_ObjDat) return;
    // The mode must be stored before the refreshes that follow.
    Root_ObjDat->AdH._ViewMODE = Pack::STAGEs().main.VIEW.VIEWMODE;
    Root_ObjDat->AdH.Refresh_ViewMode();
    Root_ObjDat->AdH.Refresh_SelectionColor();
}

} // namespace KES::ASIGNADORES_lib
