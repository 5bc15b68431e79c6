// The per-frame actions of the tool drags on the structure under the pointer.
#include "interaction/GUI_KEYBOARD.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "interaction/OrientarPlano.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using KES::AA_lib::mouseTool;
using FlashPart = KES::ASIGNADORES_lib::AdH::FlashPart;

// Without an orbit the result is an empty hit, not null; callers still test for both.
KES::HITTING_lib::HitPointPtr GUI_KEYBOARD::pickUnderPointer(bool second) const {
    if (auto* o = orbit()) return o->buscar_HitPointOverFinger("BODY_ESTRUCTURES", second);
    return KES::HITTING_lib::EmptyHit();
}

// Only raises a flag, so a drag that edits on many frames sets it repeatedly and still asks for a
// single snapshot.
void GUI_KEYBOARD::AskUndo() const {
    if (auto* t = tools()) t->AddStateOnRelease = true;
}

namespace {

// Runs the action only for a real hit that belongs to a structure. The local pointer keeps that
// structure alive until the action returns, even when the action destroys it.
template <class F> void onPicked(const KES::HITTING_lib::HitPointPtr& hit, F&& f) {
    if (!hit || hit->NULL_hit) return;
    if (auto od = hit->objDat()) f(*od);
}

} // namespace

void GUI_KEYBOARD::ColorizeUnderMouse() {
    onPicked(pickUnderPointer(false), [&](KES::ObjDat& od) {
        od.AdH.Set_OverlayColor(KES::Pack::STAGEs().main.ACT.CurrentColor);
        AskUndo();
    });
}

void GUI_KEYBOARD::DescolorizeUnderMouse() {
    onPicked(pickUnderPointer(false), [&](KES::ObjDat& od) {
        od.AdH.Set_OverlayColor({0.5f, 0.5f, 0.5f, 1.0f});
        AskUndo();
    });
}

void GUI_KEYBOARD::DestruirUnderMouse() {
    onPicked(pickUnderPointer(false), [&](KES::ObjDat& od) {
        od.Destroy();
        AskUndo();
    });
}

void GUI_KEYBOARD::DescortarUnderMouse() {
    onPicked(pickUnderPointer(false), [&](KES::ObjDat& od) {
        od.AdP.DesactivarCorte();
        od.AdE.DesactivarCorte();
        AskUndo();
    });
}

void GUI_KEYBOARD::SeleccionarUnderMouse() {
    onPicked(pickUnderPointer(false), [&](KES::ObjDat& od) {
        // The drag sets a fixed state instead of toggling, so a structure that stays under the
        // pointer for many frames does not flicker.
        if (SeleccionarUnderMouseAction)
            od.AdH.Select();
        else
            od.AdH.Deselect();
        AskUndo();
    });
}

void GUI_KEYBOARD::OrientandoPlanoUnderMouse() {
    auto& act = KES::Pack::STAGEs().main.ACT;
    // True only on the frame where the tool changes from none to plane orientation, so the cut is
    // made once per choice of the tool and not on every frame.
    if (act.LAST.MouseTool != mouseTool::nothing || act.AA.MouseTool != mouseTool::orientando_plano) return;
    act.AA.orientando_plano_step = 1;
    auto bg = platform::Scene::current().findShared("BG");
    if (auto plane = bg ? bg->getComponent<OrientarPlano>() : nullptr) plane->Cortar();
}

// Picking is limited while the mouse rests: after a hit, 29 passes only count down and the 30th
// picks again. Any movement picks at once.
void GUI_KEYBOARD::NameToolUnderMouse() {
    const auto& mouse = KES::Pack::MOUSE();
    if (mouse.differenceX == 0 && mouse.differenceY == 0 && time > 0) {
        --time;
        return;
    }
    auto* o = orbit();
    auto* camera = platform::Camera::main();
    auto* c = cursor();
    if (!o || !camera || !c) return;
    const auto hit =
        o->buscar_hitpoint(camera->screenPointToRay(c->nametoolScreenPoint), "BODY_ESTRUCTURES", false);
    auto od = hit && !hit->NULL_hit ? hit->objDat() : nullptr;
    // A miss leaves the last shown name and LAST_OD as they are.
    if (!od) {
        --time;
        return;
    }
    // The name is sent only when the structure changes, while the flash below repeats at every
    // successful pick. LAST_OD is weak, so it does not keep a removed structure alive, and an
    // expired one simply counts as different.
    if (od != LAST_OD.lock()) {
        c->ShowEstructureName(od);
        LAST_OD = od;
    }
    od->AdH.Flash(*this, FlashPart::both);
    time = 29;
}
