// The cut slider: a rate control like a joystick. While the slide tool is current, the pointer's
// offset from its press point sets how fast the plane moves (through a smoothing filter) and how
// much the sphere grows or shrinks in each frame.
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/InterfaceWindow.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MATHF_lib.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/TOOLS_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <cmath>

using KES::MATHF_lib::Angle;
using platform::GuiRect;

namespace {

// Zero counts as positive, so the result is 1 or -1 and never 0.
float Sign(float x) {
    return x >= 0 ? 1.0f : -1.0f;
}

} // namespace

void GUI_TOOLS::MakeDESLIZADOR(KES::GUI_lib::InterfaceWindow& IFW) {
    DragArea(DH_MovePlano_CENTRAL, {IFW.TotalArea.x, IFW.TotalArea.y, 0, 0}, {0, 0, 40, 40},
             &GUI_TOOLS::Make_DragablArea_PLANO);
    if (DragStart(DH_MovePlano_CENTRAL)) {
        // Clears both stages of the smoothing filter, so that the speed of an earlier drag does
        // not carry over into this one.
        DP_directionVector = DP_currentVector = 0;
        KES::AA_lib::Set_MouseTool(mouseTool::deslizando_plano);
    }
    if (IconButton({0, 80, 40, 40}, TX_trash, "w_easy_butt")) TRASH_Corte();
}

void GUI_TOOLS::OpenDeslizador() {
    auto* bar = sceneObject().getComponentPtr<GUI_BAR>();
    auto* windows = sceneObject().getComponentPtr<GUI_EXTENSION>();
    // After a cut the slider takes the floating panel's place (a timeline's, a page's: the
    // toolbar opens those again).
    if (bar && windows && bar->Get_EasyIF() != &windows->IF_EXT_DESLIZADOR)
        bar->Set_EasyInterface(&windows->IF_EXT_DESLIZADOR);
}

// Makes the slide tool current without a drag from its icon, starting from rest as MakeDESLIZADOR
// does.
void GUI_TOOLS::ActivarDeslizador() {
    DP_directionVector = DP_currentVector = 0;
    KES::Pack::STAGEs().main.ACT.AA.deslizando_plano_MOUSE = true;
    KES::AA_lib::Set_MouseTool(mouseTool::deslizando_plano);
}

// The angle between d and the drag g, in degrees, gives a factor of -1 at 0, 0 at 90 and 1 at 180,
// so a drag square to d does nothing. The factor is scaled by the drag's share of the screen
// width: 100 pixels of 1000 at 180 degrees give 1.
float GUI_TOOLS::PlaneSlideInput(glm::vec2 d, glm::vec2 g, float screenWidth) {
    if (screenWidth <= 0) return 0;
    return (Angle(d, g) / 180.0f - 0.5f) * 2.0f * 10.0f * glm::length(g) / screenWidth;
}

// r runs from the sphere's centre on screen to the press point. Dragging outwards along r gives a1
// = 90 and a2 = 0, hence a positive amount; dragging back towards the centre gives a1 = 90 and a2
// = 180, hence a negative one. For a drag of a tenth of the screen width that is 2.5 or -2.5.
float GUI_TOOLS::SphereSlideAmount(glm::vec2 r, glm::vec2 g, float screenWidth) {
    if (screenWidth <= 0) return 0;
    const glm::vec2 r90 = RotateVector(r, 90.0f);
    const float a1 = Angle(g, r90), a2 = Angle(g, r);
    return (a1 < a2 ? -a1 : a1) * (glm::length(g) / screenWidth * 50.0f) / 180.0f;
}

void GUI_TOOLS::CheckDeslizadorCentral() {
    AddStateOnRelease = true;
    auto& stage = KES::Pack::STAGEs().main;
    // In the first frame of the tool the filter starts from rest, whatever an earlier slide left
    // in it.
    if (stage.ACT.LAST.MouseTool != mouseTool::deslizando_plano) DP_directionVector = DP_currentVector = 0;
    float p = 0, s = 0;
    auto* camera = platform::Camera::main();
    if (HitStructure() && camera) {
        const auto od = CentralHitPoint->objDat();
        const auto& mouse = KES::Pack::MOUSE();
        const glm::vec2 g = mouse.current_Screen - mouse.Pressed_StartPoint;
        const float W = static_cast<float>(platform::SystemInfo::screenWidth());
        if (od->AdP.Get_PlanoActivo()) {
            const glm::vec3 T = stage.CAMARA.CameraTargetCurrentPos;
            // The direction of the plane's perpendicular as seen on screen. When it points
            // straight along the view both points fall on the same pixel; the small offset keeps d
            // from being zero, for which there would be no angle.
            const glm::vec2 d = glm::vec2(camera->worldToScreenPoint(T)) -
                                glm::vec2(camera->worldToScreenPoint(T + od->AdP.Vperpendicular)) +
                                glm::vec2(0.00166f, 0.00137f);
            p = Generate_Q(PlaneSlideInput(d, g, W));
        }
        if (od->AdE.Get_BisturiActivo()) {
            const glm::vec2 c(camera->worldToScreenPoint(od->AdE.E1));
            s = SphereSlideAmount(mouse.Pressed_StartPoint - c, g, W);
        }
    }
    // The counts cover all structures in play, while p and s come from the one hit. If that one
    // has no active cut of a kind, or nothing is hit, the move is called with 0.
    const auto& inPlay = stage.GOs.InPlay;
    if (inPlay.n_cortadoplano > 0) MOVER_PLANO_DELTA(p);
    if (inPlay.n_cortadoesferico > 0) MOVER_ESFERICO_DELTA(s);
}

// Turns the input into a movement for this frame through two smoothing stages: the first goes a
// fifth of the way to k, the second a tenth of the way to the first. From rest with k = 1 they
// reach 0.2 and 0.02, and in the next call 0.36 and 0.054.
float GUI_TOOLS::Generate_Q(float k) {
    float v = DP_directionVector;
    // A reversed input drops the old speed at once, so the plane does not have to slow down before
    // it turns back.
    if (Sign(k) != Sign(DP_currentVector)) {
        DP_directionVector = DP_currentVector = 0;
        v = 0;
    }
    DP_directionVector = v + (k - v) * 0.2f;
    const float c = DP_currentVector;
    DP_currentVector = c + (DP_directionVector - c) * 0.1f;
    // q * q - 1 grows faster than the speed itself, which leaves small drags fine and makes long
    // ones quick. For a speed of 0.02 it is 0.0404; a frame of 0.02 seconds then gives -0.0202.
    const float q = std::fabs(DP_currentVector) + 1.0f;
    return -100.0f * static_cast<float>(platform::FrameClock::deltaTime()) * Sign(DP_currentVector) *
           (q * q - 1.0f) * 0.25f;
}

// Scaled by the view size, so the same drag moves the plane by the same share of the view at any
// zoom.
void GUI_TOOLS::MOVER_PLANO_DELTA(float acceleration) {
    FindPeers();
    if (OrientarPlano_Script)
        OrientarPlano_Script->Desplazar(acceleration * 0.002f *
                                        KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize);
}

void GUI_TOOLS::MOVER_ESFERICO_DELTA(float acceleration) {
    FindPeers();
    if (OrientarBisturi_Script)
        OrientarBisturi_Script->Desplazar(acceleration * 0.2f *
                                          KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize / 10.0f);
}

void GUI_TOOLS::TRASH_Corte() {
    KES::TOOLS_lib::Restaurar_estructuras(true, true, false);
    KES::Pack::LAUNCH().LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
    Close_Central();
    AddStateOnRelease = true;
}
