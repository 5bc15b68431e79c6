/*
 * Turns the mouse and finger steps held in ACT.AA into camera moves, tool drags and edits, once
 * per update. EVALUATE refreshes the pointer state first, then StepDispatch picks one branch for
 * the current steps, CameraInterruption stops running camera motion on a new press, ToolDrag
 * serves the active tool, and ReleaseFollowUp resets the tool last. Comparing AA with LAST
 * separates the first evaluation of a drag from the following ones. IgnoreUntilNext and
 * IgnoreDuring hold back drags after a press on a window or a two-finger gesture.
 */
#include "interaction/GUI_CURSOR.h"

#include "annotation/ColorShape.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "interaction/OrientarPlano.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"

#include <algorithm>

using KES::AA_lib::mouseStep;
using KES::AA_lib::mouseTool;
using GUIStep = KES::GUI_lib::GUIStep;

namespace {

KES::GV_packs::ACT& Act() {
    return KES::Pack::STAGEs().main.ACT;
}

template <class T> T* on(const char* objectName) {
    auto object = platform::Scene::current().findShared(objectName);
    return object ? object->getComponent<T>().get() : nullptr;
}

template <class T> T* onMainCamera() {
    auto* camera = platform::Camera::main();
    return camera ? camera->sceneObject().getComponent<T>().get() : nullptr;
}

bool isStart(mouseStep s) {
    return s == mouseStep::startpressing || s == mouseStep::two_startpressing ||
           s == mouseStep::three_startpressing;
}

} // namespace

GUI_CURSOR::LastClick::LastClick() : LastClick(nullptr) {}

GUI_CURSOR::LastClick::LastClick(const std::shared_ptr<KES::ObjDat>& od)
    : time(static_cast<float>(platform::FrameClock::time())), OD(od),
      ScreenPoint(KES::Pack::MOUSE().current_Screen) {}

void GUI_CURSOR::onCreate() {
    platform::Log::message("GUI_CURSOR: Start");
    FindPeers();
    LastClicks = {LastClick(), LastClick(), LastClick(), LastClick()};
    const auto kind = platform::SystemInfo::platform();
    const bool precise = kind == platform::PlatformKind::WebPage || kind == platform::PlatformKind::Editor;
    KES::Pack::MOUSE().dragging_sensitivity = precise ? 3.0f : 15.0f;
}

// Looks up only the pointers that are still null, so running it in each evaluation is cheap once
// all are found. Nothing here resets a found pointer, so a peer must live as long as this
// component.
void GUI_CURSOR::FindPeers() {
    auto& own = sceneObject();
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = own.getComponent<GUI_CONTROLLER>().get();
    if (!GUI_TIMELINE_Script) GUI_TIMELINE_Script = own.getComponent<GUI_TIMELINE>().get();
    if (!GUI_TOOLS_Script) GUI_TOOLS_Script = own.getComponent<GUI_TOOLS>().get();
    if (!AccionActual_Script) AccionActual_Script = onMainCamera<AccionActual>();
    if (!TEST_Script_) TEST_Script_ = onMainCamera<TEST_Script>();
    if (!MouseOrbit_Script) MouseOrbit_Script = onMainCamera<MouseOrbit>();
    if (!ControlZoom_Script) ControlZoom_Script = onMainCamera<ControlZoom>();
    if (!COMPS_Script_) COMPS_Script_ = on<COMPS_Script>("ARRAYS");
    if (!LABELS_Script_) LABELS_Script_ = on<LABELS_Script>("ARRAYS");
    if (!OrientarPlano_Script) OrientarPlano_Script = on<OrientarPlano>("BG");
}

// This and the next three are looked up at each call instead of being kept, and can return null.
GUI_KEYBOARD* GUI_CURSOR::keyboard() const {
    return sceneObject().getComponent<GUI_KEYBOARD>().get();
}
GUI_BAR* GUI_CURSOR::bar() const {
    return sceneObject().getComponent<GUI_BAR>().get();
}
GUI_FLASH* GUI_CURSOR::flash() const {
    return sceneObject().getComponent<GUI_FLASH>().get();
}
STATER_Script* GUI_CURSOR::stater() const {
    return sceneObject().getComponent<STATER_Script>().get();
}
MouseOrbit* GUI_CURSOR::orbit() {
    if (!MouseOrbit_Script) FindPeers();
    return MouseOrbit_Script;
}
GUI_TOOLS* GUI_CURSOR::tools() {
    if (!GUI_TOOLS_Script) FindPeers();
    return GUI_TOOLS_Script;
}
GUI_CONTROLLER* GUI_CURSOR::controller() {
    if (!GUI_CONTROLLER_Script) FindPeers();
    return GUI_CONTROLLER_Script;
}

GUI_CURSOR::HitPointPtr GUI_CURSOR::pick() {
    if (auto* o = orbit()) return o->buscar_HitPointOverFinger("BODY_ESTRUCTURES", true);
    return KES::HITTING_lib::EmptyHit();
}

bool GUI_CURSOR::dissecting() {
    auto* c = controller();
    return c && c->GetCurrentStep() == GUIStep::dissection;
}

bool GUI_CURSOR::viewer3D() const {
    return KES::Pack::STAGEs().main.StageType == KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
}

// Despite the name, one of the two states is enough: a pointer that has just left a window still
// counts as over it.
bool GUI_CURSOR::overWindowBoth() const {
    return Act().AA.MouseOverGUI_WINDOW || Act().LAST.MouseOverGUI_WINDOW;
}

bool GUI_CURSOR::readyForDrag() const {
    return IgnoreUntilNext < 1 && IgnoreDuring <= 0 && !overWindowBoth();
}

void GUI_CURSOR::update() {
    EVALUATE();
}

void GUI_CURSOR::EVALUATE() {
    FindPeers();
    auto& mouse = KES::Pack::MOUSE();
    mouse.CheckPressed();
    if (auto* b = bar()) b->EvaluateMouseOver();
    KES::AA_lib::CheckMouseOverGUI();

    // True only in the evaluation where the button goes down, so a held button does not stop the
    // movie again.
    const bool newLeft = !mouse.LAST_Pressed && mouse.Pressed;
    const bool newRight = !mouse.LAST_RightPressed && mouse.RightPressed;
    if (GUI_TIMELINE_Script) {
        if (KES::Pack::STAGEs().main.TIMELINE.Playing && (newLeft || newRight))
            GUI_TIMELINE_Script->StopMovie();
        if (newLeft) GUI_TIMELINE_Script->showIndicator = false;
    }
    // At half speed, a value of 0.15 lasts 0.3 seconds, or 18 frames at 60 a second.
    if (IgnoreDuring > 0) IgnoreDuring -= static_cast<float>(platform::FrameClock::deltaTime()) / 2;

    ColorBallResizing();
    StepDispatch();
    CameraInterruption();

    // Read after the dispatch, so a tool that a branch has just set is already in force below.
    const auto& aa = Act().AA;
    if (aa.MouseTool == mouseTool::deslizando_plano &&
        (aa.LeftMouseStep == mouseStep::moving || aa.LeftMouseStep == mouseStep::nothing))
        if (auto* t = tools()) t->CheckDeslizadorCentral();
    if (aa.LeftMouseStep == mouseStep::dragging) ToolDrag();
    // A right drag lasts many evaluations; the test on `zooming` holds back a new routine while a
    // zoom is still running.
    if (aa.RightMouseStep == mouseStep::dragging && aa.MouseTool == mouseTool::zooming && !aa.zooming)
        startRoutine(Activar_Zooming_Sub());
    ReleaseFollowUp();
}

void GUI_CURSOR::ColorBallResizing() {
    const auto& aa = Act().AA;
    auto shape = aa.MouseOverColorShape_CS.lock();
    auto* c = controller();
    if (aa.LeftMouseStep != mouseStep::nothing || aa.MouseOverColorShape_CP.expired() || !shape || !c ||
        c->GetCurrentStep() != GUIStep::EditingColorBalls)
        return;
    // Works on every point of the shape, once per evaluation while the key is held: at 0.95 a
    // radius halves in about 14 frames. A radius of 0 stays 0, as the change is a factor.
    const auto resize = [&](float factor) {
        for (auto& p : shape->points)
            if (p) p->paintradius = std::max(0.0f, p->paintradius * factor);
        shape->afectedpixels_res = -1;
        if (LABELS_Script_)
            LABELS_Script_->Refresh_TEXURECOLOR(KES::Pack::STAGEs().main.EditingColorBalls_OD, false);
    };
    if (aa.CTRLPRESSED) resize(0.95f);
    if (aa.ALTPRESSED) resize(1.05f);
}

// One branch runs per evaluation, and the order decides between the buttons: a left start hides a
// right start, and a two-finger drag comes before a right drag.
void GUI_CURSOR::StepDispatch() {
    auto& aa = Act().AA;
    const mouseStep L = aa.LeftMouseStep, R = aa.RightMouseStep;
    if (L == mouseStep::startpressing) {
        LeftStartPressing();
    } else if (R == mouseStep::startpressing) {
        RightStartPressing();
    } else if (L == mouseStep::pressing || L == mouseStep::three_pressing) {
        // A held press waits for its drag or release; it also keeps the right button's branches
        // below from running while the left one is down.
    } else if (L == mouseStep::two_pressing) {
        // Renewed while two fingers rest, so lifting one of them does not turn straight into an
        // orbit drag.
        IgnoreDuring = 0.15f;
    } else if (L == mouseStep::two_dragging) {
        TwoDragging();
    } else if (R == mouseStep::dragging) {
        // Only the first evaluation of a right drag starts the zoom.
        if (Act().LAST.RightMouseStep != mouseStep::dragging && readyForDrag()) Zooming();
    } else if (L == mouseStep::dragging) {
        LeftDragging();
    } else if (L == mouseStep::three_dragging) {
        KES::AA_lib::Set_MouseTool(mouseTool::nothing);
    } else if (L == mouseStep::releasing || R == mouseStep::releasing) {
        // Releasing runs before the flags are cleared, so it still sees the overlays as they were
        // during the press.
        Releasing();
        ShowTimedCursor = false;
        aa.CircleSeleccion = aa.deslizando_plano_MOUSE = aa.deslizando_bisturi_MOUSE = false;
    } else if (L == mouseStep::releasingdraging || L == mouseStep::two_releasingdraging ||
               L == mouseStep::three_releasingdraging || R == mouseStep::releasingdraging) {
        // A right drag begun over a window is swallowed like a left one, so that the next click
        // is not.
        if (IgnoreUntilNext > 0) --IgnoreUntilNext;
    } else if (L == mouseStep::two_releasing) {
        IgnoreDuring = 0.15f;
        if (IgnoreUntilNext > 0) --IgnoreUntilNext;
    }
}

// Records what the press landed on. The pick happens only when no window, label, cloud point,
// color shape or shortcut is under the pointer and the plane is not being oriented.
void GUI_CURSOR::LeftStartPressing() {
    auto& aa = Act().AA;
    KES::Pack::MOUSE().LeftTimePressed = 0;
    if (aa.MouseOverGUI_WINDOW) {
        IgnoreUntilNext = 1;
    } else if (aa.MouseOverLabel) {
    } else if (aa.MouseOverCloudPoint) {
        platform::Log::error("startpressing   MouseOverCloudPoint ");
    } else if (!aa.MouseOverColorShape_CP.expired()) {
        platform::Log::error("startpressing   MouseOverColorShape_CP ");
    } else if (!aa.MouseOverShortcut && aa.MouseTool != mouseTool::orientando_plano) {
        if (auto* t = tools()) t->CentralHitPoint = pick();
        ShowTimedCursor = true;
    }
}

void GUI_CURSOR::RightStartPressing() {
    const auto& aa = Act().AA;
    KES::Pack::MOUSE().RightTimePressed = 0;
    if (aa.MouseOverGUI_WINDOW) {
        IgnoreUntilNext = 1;
        return;
    }
    if (aa.MouseOverLabel || aa.MouseOverCloudPoint || !aa.MouseOverColorShape_CP.expired() ||
        aa.MouseOverShortcut || aa.MouseTool == mouseTool::orientando_plano)
        return;
    if (auto* t = tools()) {
        // Drops the previous hit before the new pick runs, so nothing called from it can read the
        // old one.
        t->CentralHitPoint = KES::HITTING_lib::EmptyHit();
        t->CentralHitPoint = pick();
    }
}

void GUI_CURSOR::TwoDragging() {
    IgnoreDuring = 0.15f;
    auto* c = controller();
    // The distance change needs two samples, so the first evaluation of the gesture does nothing
    // but renew IgnoreDuring.
    if (Act().LAST.LeftMouseStep != mouseStep::two_dragging || !c) return;
    const GUIStep step = c->GetCurrentStep();
    if (step != GUIStep::dissection && step != GUIStep::puzzle && step != GUIStep::EditingLabel &&
        step != GUIStep::EditingColorBalls && step != GUIStep::initializring_test)
        return;
    const float d = KES::Pack::MOUSE().difference_TwoFingersDistance;
    if (d != 0 && ControlZoom_Script) {
        const float W = static_cast<float>(platform::SystemInfo::screenWidth());
        const float H = static_cast<float>(platform::SystemInfo::screenHeight());
        // The distance change is taken relative to the screen diagonal: 50 pixels on 1920 x 1080
        // (diagonal about 2203) give 1.07, 300 give 1.41, which the clamp below cuts to 1.2, and
        // 400 give 1.54, which is reset to 1.
        float f = d / std::sqrt(W * W + H * H) * 3 + 1;
        // A jump between two samples is not a pinch.
        if (f > 1.5f || f < 0.5f) f = 1;
        ControlZoom_Script->CambiarZoom(std::clamp(f, 0.8f, 1.2f), 0);
    }
    // Pans in the same evaluation, so two fingers can zoom and move the view together.
    Pan();
}

void GUI_CURSOR::LeftDragging() {
    ShowTimedCursor = false;
    const auto& aa = Act().AA;
    const mouseTool tool = aa.MouseTool;
    // Other tools are served by ToolDrag, which does not go through this test.
    if (!readyForDrag() || (tool != mouseTool::nothing && tool != mouseTool::etiquetando &&
                            tool != mouseTool::etiquetando_cloud))
        return;
    const std::string frame = std::to_string(platform::FrameClock::frameCount());
    if (auto cp = aa.MouseOverColorShape_CP.lock()) {
        platform::Log::error("dragging   MouseOverColorShape_CP " +
                             std::to_string(std::hash<const void*>{}(cp.get())) + "  " + frame);
    } else if (aa.MouseOverCloudPoint) {
        const auto point = aa.MouseOverCloudPoint_CP.lock();
        platform::Log::error("dragging   MouseOverCloudPoint " +
                             std::to_string(std::hash<const void*>{}(point.get())) + "  " + frame);
    } else if (Act().LAST.LeftMouseStep == mouseStep::dragging ||
               (controller() && controller()->INTERFAZLITE)) {
        // Reached from the second evaluation of a drag on. The first one is left to the slider
        // test below, except with INTERFAZLITE, where the view moves at once.
        Orbit_or_Panning();
    } else if (auto* t = tools()) {
        const auto& hit = t->CentralHitPoint;
        // CentralHitPoint is the pick made at the press, so the slider goes by the structure first
        // touched, not by where the pointer is now.
        if (hit && !hit->NULL_hit && hit->isSomeHitBackward && dissecting()) {
            FlashEstructureConditioned(hit->objDat(), 2);
            t->ActivarDeslizador();
        }
    }
}

// A new press takes the view over from running motion: a right press stops only the zoom, while a
// left, two-finger or three-finger press stops zoom, target move and orbit.
void GUI_CURSOR::CameraInterruption() {
    const auto& aa = Act().AA;
    auto* o = orbit();
    if (!o) return;
    if (aa.RightMouseStep == mouseStep::startpressing && aa.zooming) o->Desactivar_Zooming();
    if (!isStart(aa.LeftMouseStep)) return;
    if (aa.zooming) o->Desactivar_Zooming();
    if (aa.moviendo_CameraTarget) o->Desactivar_Desplazamiento();
    if (aa.orbitando) o->Desactivar_Orbitacion();
}

void GUI_CURSOR::ToolDrag() {
    auto* k = keyboard();
    auto* t = tools();
    switch (Act().AA.MouseTool) {
    case mouseTool::coloreando:
        if (k) k->ColorizeUnderMouse();
        break;
    case mouseTool::descoloreando:
        if (k) k->DescolorizeUnderMouse();
        break;
    case mouseTool::destruyendo:
        if (k) k->DestruirUnderMouse();
        break;
    case mouseTool::panning:
        Pan();
        break;
    case mouseTool::descortando:
        if (k) k->DescortarUnderMouse();
        break;
    case mouseTool::deslizando_plano:
        if (t) t->CheckDeslizadorCentral();
        break;
    case mouseTool::circleselection:
        if (t) t->GROW_CIRCLE_SELECTION();
        break;
    case mouseTool::seleccionando:
        if (k) k->SeleccionarUnderMouse();
        break;
    case mouseTool::orientando_plano:
        if (k) k->OrientandoPlanoUnderMouse();
        break;
    case mouseTool::nametool:
        if (k) k->NameToolUnderMouse();
        break;
    case mouseTool::orbitando:
        // Unlike readyForDrag this does not ask about windows, so an orbit can start over one, and
        // a running orbit is not started twice.
        if (IgnoreUntilNext < 1 && IgnoreDuring <= 0 && !Act().AA.orbitando) Activar_Orbitacion();
        break;
    default:
        break;
    }
}

void GUI_CURSOR::ReleaseFollowUp() {
    const auto& aa = Act().AA;
    const mouseStep L = aa.LeftMouseStep, R = aa.RightMouseStep;
    // two_releasing is not in the list, so a two-finger tap keeps the tool.
    const bool released = L == mouseStep::releasing || L == mouseStep::releasingdraging ||
                          L == mouseStep::two_releasingdraging || L == mouseStep::three_releasingdraging ||
                          R == mouseStep::releasing || R == mouseStep::releasingdraging;
    if (!released) return;
    const mouseTool tool = aa.MouseTool;
    // The two labelling tools stay selected after a release; for orientando_plano the cut is made
    // here and no other tool is set.
    if (tool != mouseTool::etiquetando && tool != mouseTool::etiquetando_cloud) {
        if (tool == mouseTool::orientando_plano) {
            if (OrientarPlano_Script) OrientarPlano_Script->Cortar();
        } else if (tool == mouseTool::deslizando_plano) {
            if (AccionActual_Script) AccionActual_Script->Check_SCOPES(true);
            if (LABELS_Script_) LABELS_Script_->Comprobar_visibilidad_del_labels(true);
            KES::AA_lib::Set_MouseTool(mouseTool::nothing);
        } else if (tool == mouseTool::orbitando || tool == mouseTool::panning || tool == mouseTool::zooming) {
            // Navigation tools give way to AfterOrbitationTool: with etiquetando stored there, an
            // orbit ends back in labelling. When the stored tool is the navigation tool itself,
            // both are cleared, or the release would select it again.
            if (AfterOrbitationTool != tool) {
                KES::AA_lib::Set_MouseTool(AfterOrbitationTool);
            } else {
                AfterOrbitationTool = mouseTool::nothing;
                KES::AA_lib::Set_MouseTool(mouseTool::nothing);
            }
        } else {
            KES::AA_lib::Set_MouseTool(mouseTool::nothing);
        }
    }
    auto* t = tools();
    if (t && t->AddStateOnRelease) {
        // Cleared first, so one release adds at most one state and the flag does not linger when
        // there is no STATER_Script.
        t->AddStateOnRelease = false;
        if (auto* s = stater()) s->AddState();
    }
}
