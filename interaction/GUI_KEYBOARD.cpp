/*
 * Turns raw input into camera moves, shortcut commands and the modifier and Escape flags on the
 * stage's action record. Each update pass runs the command table first and refreshes those flags
 * afterwards, so a tool picked by a shortcut can still be replaced in the same pass by the Shift
 * or Escape rules. Camera keys write the stage's CAMARA record and then tell the MouseOrbit on the
 * main camera to follow. Other keys are routed to components on this same scene object, which are
 * looked up at each use and may be absent. The current GUI step decides which shortcuts are live.
 */
#include "interaction/GUI_KEYBOARD.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/MouseOrbit.h"
#include "interaction/TOOLS_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>

using KES::AA_lib::mouseStep;
using KES::AA_lib::mouseTool;
using platform::Input;
using platform::Key;
using GUIStep = KES::GUI_lib::GUIStep;

namespace {

// Returns a reference into the live stage, so writes through it change the stage itself. AA holds
// the current frame's flags and LAST those of the frame before.
KES::GV_packs::ACT& Act() {
    return KES::Pack::STAGEs().main.ACT;
}
bool viewer3D() {
    return KES::Pack::STAGEs().main.StageType == KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
}
// Taken modulo 5, 10 or 20 below to slow down commands that repeat while a key is held.
int64_t frame() {
    return platform::FrameClock::frameCount();
}

} // namespace

// The orbit component sits on the main camera, not on this object. The result is null without a
// camera or without the component, so callers test it each time.
MouseOrbit* GUI_KEYBOARD::orbit() const {
    auto* camera = platform::Camera::main();
    return camera ? camera->sceneObject().getComponent<MouseOrbit>().get() : nullptr;
}
GUI_TOOLS* GUI_KEYBOARD::tools() const {
    return sceneObject().getComponent<GUI_TOOLS>().get();
}
GUI_CURSOR* GUI_KEYBOARD::cursor() const {
    return sceneObject().getComponent<GUI_CURSOR>().get();
}
STATER_Script* GUI_KEYBOARD::stater() const {
    return sceneObject().getComponent<STATER_Script>().get();
}

void GUI_KEYBOARD::update() {
    CommandTable();
    evaluar_TECLAS();
}

// The counter gains one per pass and stops at 5. After a window resets it to 0, the passes bring
// it to 1, 2, 3, 4 and 5, and only at 5 does a release count again. This keeps one Escape from
// closing several windows in a row. The first passes after creation are muted the same way, since
// the counter starts at 0.
bool GUI_KEYBOARD::CheckESC() const {
    return (Act().AA.EscapeRELEASED || Act().LAST.EscapeRELEASED) && ListenESC_counter > 4;
}

void GUI_KEYBOARD::CommandTable() {
    // Typing in a caption or search field is not a command; the wheel still zooms.
    const bool typing = platform::Gui::focusedTextEditor() != nullptr;
    if (!typing) CameraAxes();
    Wheel();
    if (!typing) ShortcutKeys();
}

// Pan speed follows the zoom: one orthographic size per second, so the view slides by the same
// share of the screen at any zoom. At size 2 and a 0.02 s frame the step is 0.04 units.
void GUI_KEYBOARD::CameraAxes() {
    auto* o = orbit();
    auto* camera = platform::Camera::main();
    if (!o || !camera) return;
    auto& cam = KES::Pack::STAGEs().main.CAMARA;
    const float step = cam.CurrentOrthoSize * static_cast<float>(platform::FrameClock::deltaTime());
    // The current target is set equal to the real one after the move, so a key pan leaves no gap
    // between them to be eased out.
    const auto glide = [&](const glm::vec3& direction) {
        o->mover_centro_de_camara(cam.CameraTargetRealPos + direction * step);
        cam.CameraTargetCurrentPos = cam.CameraTargetRealPos;
    };
    // Readings within 0.05 of zero are ignored, so a resting stick does not drift the camera. A
    // vertical and a horizontal pan can both run in one pass.
    const float v = Input::axis("Vertical"), h = Input::axis("Horizontal"), r = Input::axis("RotationX");
    if (v > 0.05f) glide(camera->up());
    if (v < -0.05f) glide(-camera->up());
    if (h > 0.05f) glide(camera->right());
    if (h < -0.05f) glide(-camera->right());
    if (r > 0.05f || r < -0.05f) {
        // Only the sign of the axis matters: the yaw changes by 4 degrees per pass. Current and
        // real yaw are set alike, so the turn shows at once.
        o->RealXY.x += r > 0 ? 4.0f : -4.0f;
        o->CurrentXY.x = o->RealXY.x;
        o->RefreshCamLocation();
    }
}

// Scrolling over a GUI window belongs to that window, so zoom is skipped there, judged by the
// previous frame's flag.
void GUI_KEYBOARD::Wheel() {
    auto* o = orbit();
    if (!o || Act().LAST.MouseOverGUI_WINDOW) return;
    auto& cam = KES::Pack::STAGEs().main.CAMARA;
    const float s = Input::axis("Mouse ScrollWheel");
    const float z = Input::axis("Zoom");
    // The wheel wins over the Zoom axis when both move. Its reading is a jump, not a rate, so it
    // is not scaled by time: 0.1 multiplies the size by 1.2 and -0.1 by 0.8. A larger size shows
    // more of the scene.
    if (s != 0) {
        cam.CurrentOrthoSize *= 2 * s + 1;
        o->RefreshZoom();
    } else if (z != 0) {
        // The axis is held, so it is scaled by frame time: a full reading of 1 over 0.02 s gives a
        // factor of 1.04.
        cam.CurrentOrthoSize *= 2 * z * static_cast<float>(platform::FrameClock::deltaTime()) + 1;
        o->RefreshZoom();
    }
}

// Without a controller the step is undefined, which switches off every key tied to a step. Keys
// read with key() repeat while held, on frame numbers that the modulus divides; keys read with
// keyUp() act once per press.
void GUI_KEYBOARD::ShortcutKeys() {
    auto* controller = sceneObject().getComponent<GUI_CONTROLLER>().get();
    const GUIStep step = controller ? controller->GetCurrentStep() : GUIStep::undefined;
    if (Input::key(Key::T) && frame() % 10 == 0)
        if (auto* editor = sceneObject().getComponent<GUI_TRANSEDITOR>().get()) editor->NextLang();
    if (Input::key(Key::F7) && frame() % 20 == 0) NextLabel();
    if (Input::key(Key::F3) && frame() % 5 == 0) RandomSideSelection();
    if (Input::keyUp(Key::F8)) Lighten();
    if (Input::keyUp(Key::F4)) OnLoadMessageFromBrowser();
    if (Input::key(Key::B) && frame() % 10 == 0) OpenBrowserFromKey();
    if (Input::keyUp(Key::B)) ClickBrowserButton();
    if (Input::key(Key::N) && step == GUIStep::dissection) KES::AA_lib::Set_MouseTool(mouseTool::nametool);
    if ((Input::keyUp(Key::Menu) || Input::keyUp(Key::Home)) && step == GUIStep::dissection)
        if (auto* bar = sceneObject().getComponent<GUI_BAR>().get()) {
            bar->LeftBar.expanded = !bar->LeftBar.expanded;
            bar->CheckVisibilities();
        }
    // No toolbar button opens the help, so the key does.
    if (Input::keyUp(Key::F1) && step == GUIStep::dissection)
        if (auto* bar = sceneObject().getComponent<GUI_BAR>().get()) bar->TOOGLE_GUI_TUTORIAL(KES::FxArgs{});
    if (step == GUIStep::dissection) UndoKeys();
    // The number menu and deletion act on picked structures, so they need the 3D viewer as well as
    // the dissection step.
    if (step == GUIStep::dissection && viewer3D()) {
        OpenMenuFromKeys();
        DeleteKeys();
    }
    // These are the same keys as in DeleteKeys, but the two need different steps, so one press
    // cannot delete both a structure and a colour ball. Acting on release removes one ball per
    // press. The selected ball is held weakly, and an expired pointer means there is nothing to
    // delete.
    if (step == GUIStep::EditingColorBalls &&
        (Input::keyUp(Key::Delete) || Input::keyUp(Key::Backspace) || Input::keyUp(Key::Clear))) {
        auto arrays = platform::Scene::current().findShared("ARRAYS");
        auto* labels = arrays ? arrays->getComponent<LABELS_Script>().get() : nullptr;
        auto* modal = sceneObject().getComponentPtr<GUI_MODALWINDOW>();
        if (labels && modal && !labels->selectedColorShape_CP.expired()) modal->Borrar_ColorBall();
    }
}

void GUI_KEYBOARD::UndoKeys() {
    auto* history = stater();
    if (!history || !Input::ctrl()) return;
    // Redo is tested first because Ctrl+Shift+Z also satisfies the plain Z test below and would
    // otherwise undo.
    const bool redo = Input::keyDown(Key::Y) || (Input::keyDown(Key::Z) && Input::shift());
    if (redo) {
        history->NextState();
    } else if (Input::keyDown(Key::Z)) {
        history->PrevState();
    }
}

// The key obeys the toolbar: it does nothing while the button is missing or inactive.
void GUI_KEYBOARD::OpenBrowserFromKey() {
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* button = bar ? bar->LeftBar.Find_UIBUtt_byID("TOOGLE_BROWSER") : nullptr;
    if (button && button->active) bar->TOOGLE_GUI_BROWSER(KES::FxArgs{});
}

void GUI_KEYBOARD::ClickBrowserButton() {
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* button = bar ? bar->LeftBar.Find_UIBUtt_byID("BROWSER") : nullptr;
    if (button && button->active) button->TryClick(KES::FxArgs{});
}

void GUI_KEYBOARD::NextLabel() {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    // The used slots are the first `count`; an empty list has no label to choose.
    const int used = list ? std::min(list->count, static_cast<int>(list->Labels.size())) : 0;
    if (used <= 0) return;
    // With three used slots the index runs 0, 1, 2 and back to 0. It survives a change of list, so
    // the range check also covers a new list that is shorter than the old index.
    ++LabelChangerN;
    if (LabelChangerN >= used || LabelChangerN < 0) LabelChangerN = 0;
    KES::Pack::STAGEs().main.LABELs.selectedLabel = list->Labels[static_cast<std::size_t>(LabelChangerN)];
}

void GUI_KEYBOARD::OpenMenuFromKeys() {
    const auto& aa = Act().AA;
    // A mouse action in progress or a pointer over the GUI blocks the menu, except over the part
    // flagged by MouseOverGUI_CENT.
    if (aa.LeftMouseStep != mouseStep::nothing || (aa.MouseOverGUI && !aa.MouseOverGUI_CENT)) return;
    // With several digits held the highest wins: 3 and 1 together give 30.
    int panel = 0;
    if (Input::key(Key::Digit4))
        panel = 40;
    else if (Input::key(Key::Digit3))
        panel = 30;
    else if (Input::key(Key::Digit2))
        panel = 20;
    else if (Input::key(Key::Digit1))
        panel = 10;
    if (panel == 0) return;
    const auto hit = pickUnderPointer(true);
    if (!hit || hit->NULL_hit) return;
    // All peers are checked before anything is written, so the menu is never left half set up.
    auto* t = tools();
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* camera = platform::Camera::main();
    if (!t || !bar || !camera) return;
    t->CentralMenu = panel;
    t->CentralHitPoint = hit;
    const glm::vec3 s = camera->worldToScreenPoint(hit->RaycastHit.point);
    bar->CentralFX_center = {s.x, s.y};
    // The callback keeps a plain pointer to the bar, so the bar must outlive it.
    bar->SetCentralFX([bar](const KES::FxArgs& e) { bar->CENT_SuperTools(e); });
}

// A selection takes precedence over the pointer: the structure under the pointer is deleted only
// when nothing is selected.
void GUI_KEYBOARD::DeleteKeys() {
    if (!Input::key(Key::Delete) && !Input::key(Key::Backspace) && !Input::key(Key::Clear)) return;
    auto& stage = KES::Pack::STAGEs().main;
    if (stage.GOs.InPlay.n_selected > 0) {
        KES::TOOLS_lib::Suprimir_estructuras_Seleccionadas();
    } else {
        const auto hit = pickUnderPointer(false);
        if (auto od = hit ? hit->objDat() : nullptr) {
            // The shared pointer in od keeps the structure alive after it leaves the stage's list,
            // so Destroy can still be called on it.
            stage.GOs.RemoveFromGOs(od.get());
            od->Destroy();
        }
    }
    AskUndo();
}

void GUI_KEYBOARD::evaluar_TECLAS() {
    auto& aa = Act().AA;
    const auto& last = Act().LAST;
    aa.SHIFTPRESSED = Input::button("Shift");
    aa.ALTPRESSED = Input::button("Alt");
    aa.CTRLPRESSED = Input::button("Ctrl");
    aa.CTRLRELEASED = Input::buttonUp("Ctrl");
    aa.EscapeRELEASED = Input::buttonUp("Escape");
    aa.MOUSEWHEEL = Input::axis("Mouse ScrollWheel");
    // Capped at 5, the lowest value that CheckESC accepts.
    if (ListenESC_counter < 5) ++ListenESC_counter;
    if (viewer3D()) {
        // While Shift is held, the label tool or an open label or colour-ball editor switches to
        // the cloud variant. The pass that first sees Shift up, known from LAST, drops to no tool,
        // whichever tool was active.
        if (aa.SHIFTPRESSED) {
            auto* bar = sceneObject().getComponent<GUI_BAR>().get();
            const auto* open = bar ? bar->Get_ExtensionIF() : nullptr;
            const bool editor =
                open && (open->name == "IF_EXT_EDITLABEL" || open->name == "IF_EXT_EDITCOLORBALLS");
            if (aa.MouseTool == mouseTool::etiquetando || editor)
                KES::AA_lib::Set_MouseTool(mouseTool::etiquetando_cloud);
        } else if (last.SHIFTPRESSED) {
            KES::AA_lib::Set_MouseTool(mouseTool::nothing);
        }
    }
    // LAST is read rather than AA, so the tool is dropped one frame after the release and is still
    // set while that release is first handled.
    if (last.EscapeRELEASED) KES::AA_lib::Set_MouseTool(mouseTool::nothing);
}

void GUI_KEYBOARD::Requested_Exit_YES() {
    platform::Log::message("QUIT");
    platform::Application::requestQuit();
}

void GUI_KEYBOARD::Requested_Exit_NO() {
    // The notice that asked is closed by the notices themselves.
}

void GUI_KEYBOARD::Create_CameraTargetCircle() {
    auto* camera = platform::Camera::main();
    if (!camera) return;
    // Stored before the controller is checked, so CTposition is updated even when the circle is
    // not drawn.
    CTposition = camera->worldToScreenPoint(KES::Pack::STAGEs().main.CAMARA.CameraTargetCurrentPos);
    auto* controller = sceneObject().getComponent<GUI_CONTROLLER>().get();
    if (!controller || !controller->GUI_CAMERATARGETCIRCLE) return;
    const float side = Act().AA.moviendo_CameraTarget ? 6.0f : 2.0f;
    const float H = static_cast<float>(platform::SystemInfo::screenHeight());
    // Screen y grows upwards and GUI y downwards, hence the flip. On a 1080 high screen a target
    // at y 300 with side 2 is drawn from 779 to 781, centred on 780.
    platform::Gui::drawTexture({CTposition.x - side / 2, H - CTposition.y - side / 2, side, side},
                               platform::Gui::icon("gui_closebutt"));
}

platform::Routine GUI_KEYBOARD::ReactivarPagUpDown() {
    co_await platform::wait::Seconds{0.2};
    // Both flags are raised together, whichever of them had been cleared.
    premitirPagUp = premitirPagDown = true;
}
