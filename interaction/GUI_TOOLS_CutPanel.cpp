// The cut panel: the plane along one of the world axes, either way, or the sphere, through the
// point of the menu's structure, in one tap; and the cut removal while any cut exists.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelBisturi.h"
#include "interaction/PosicionDelPlano.h"

#include <algorithm>

using platform::GuiRect;

namespace {

constexpr glm::vec3 R{1, 0, 0}, U{0, 1, 0}, F{0, 0, 1};
// Keeps the axial plane off the exact axes.
constexpr glm::vec3 t{0.00011f, 0.00007f, 0.00013f};

} // namespace

// A tap on a plane or on the sphere needs a structure under the menu; without one it does nothing
// and the panel stays open.
void GUI_TOOLS::MakePanel30(const GuiRect& WindowRect) {
    const auto& inPlay = KES::Pack::STAGEs().main.GOs.InPlay;
    if (inPlay.n_cortadoplano > 0 || inPlay.n_cortadoesferico > 0) {
        DragArea(DH_Descortando, WindowRect, {40, 80, 40, 40}, &GUI_TOOLS::Make_DragablArea_Descortando);
        CheckTool_PreSelection(DH_Descortando, mouseTool::descortando);
    }
    struct PlaneButton {
        const GuiIconRef& icon;
        GuiRect cell;
        glm::vec3 Vright, Vforward, Vup, V1, V2;
    };
    // The two entries for an axis share Vright, Vup and V2, while Vforward and V1 change sign (t
    // aside). That reverses V1 x V2: along R the first entry gives -F x U = R and the second F x U
    // = -R.
    const PlaneButton planes[] = {
        {TX_BisturiPlano_ax2, {0, 0, 40, 40}, R + t, F + t, U + t, F + t, -(R + t)},
        {TX_BisturiPlano_ax, {80, 0, 40, 40}, R + t, -F + t, U + t, -F + t, -(R + t)},
        {TX_BisturiPlano_sag2, {0, 40, 40, 40}, U, F, R, -F, U},
        {TX_BisturiPlano_sag, {80, 40, 40, 40}, U, -F, R, F, U},
        {TX_BisturiPlano_cor2, {0, 80, 40, 40}, U, R, F, -R, U},
        {TX_BisturiPlano_cor, {80, 80, 40, 40}, U, -R, F, R, U},
    };
    // IconButton is asked before HitStructure, so the icons are drawn whether or not there is a
    // structure to cut.
    for (const auto& b : planes)
        if (IconButton(b.cell, b.icon) && HitStructure()) CutPlane(b.Vright, b.Vforward, b.Vup, b.V1, b.V2);
    if (IconButton({40, 40, 40, 40}, TX_BisturiEsferico) && HitStructure()) CutSphere();
}

// The caller must have checked HitStructure, because the hit point is read without a test. The
// origin and axes are set before the plane's formula is worked out and its objects updated.
void GUI_TOOLS::CutPlane(const glm::vec3& Vright, const glm::vec3& Vforward, const glm::vec3& Vup,
                         const glm::vec3& V1, const glm::vec3& V2) {
    FindPeers();
    if (auto* plane = PosicionDelPlano_Script) {
        const glm::vec3 P = CentralHitPoint->RaycastHit.point;
        plane->Origin = P;
        plane->Vright = Vright;
        plane->Vforward = Vforward;
        plane->Vup = Vup;
        (void)plane->HallarFomulad_SUB(P, V1, V2);
        plane->actualizar_objetos();
    }
    if (OrientarPlano_Script) OrientarPlano_Script->actualizar_tras_el_click();
    AddStateOnRelease = true;
    Close_Central();
}

// Needs a structure hit, as CutPlane does.
void GUI_TOOLS::CutSphere() {
    FindPeers();
    auto* tool = OrientarBisturi_Script;
    auto* sphere = tool ? tool->PosicionDelBisturi_Script : nullptr;
    auto& stage = KES::Pack::STAGEs().main;
    stage.ACT.AA.orientando_bisturi = true;
    const float size = stage.CAMARA.CurrentOrthoSize;
    const glm::vec3 P = CentralHitPoint->RaycastHit.point;
    // An earlier sphere centred more than a hundredth of the view size from the new point loses
    // its radius before Rajar runs; a nearer one keeps it for that call.
    if (sphere && glm::length(sphere->E1 - P) > 0.01f * size) sphere->Er = 0;
    if (tool) tool->Rajar();
    if (sphere) {
        sphere->E1 = P;
        // The radius follows the zoom: a view size of 10 gives 2 and a size of 5 gives 1, so a new
        // sphere takes up the same share of the view at any zoom.
        sphere->Er = 0.2f * size;
        if (sphere->Er > size) sphere->Er = 0;
        sphere->Er = std::max(sphere->Er, 0.1f * size);
    }
    if (tool) {
        tool->FinalizarEsferico();
        tool->actualizar_tras_el_click();
    }
    AddStateOnRelease = true;
    Close_Central();
}
