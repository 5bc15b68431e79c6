// Releases of presses that did not drag: clicks and long presses, decided by the press time and by
// what is under the pointer, and the four-click history on the scene.
#include "interaction/GUI_CURSOR.h"

#include "annotation/ColorShape.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/MouseOrbit.h"
#include "interaction/TOOLS_lib.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"
#include "render/GUI_HISTOLOGY.h"
#include "render/HISTOLOGYS_Script.h"

using KES::AA_lib::mouseStep;
using KES::AA_lib::mouseTool;
using GUIStep = KES::GUI_lib::GUIStep;
using FlashPart = KES::ASIGNADORES_lib::AdH::FlashPart;

namespace {

// Turns the end of a press into an action. Releasing drops the releases to be ignored and splits
// the rest by press time: short ones by what lies under the pointer, longer or right-button ones
// to LongPress. A short press on the scene goes to ClickOnScene, which records it in LastClicks
// before TrazarSimpleHit compares the entries, so that order must hold. A long press on a
// structure ends in TrazarHitCorto, where the active tool and the current step decide. Hover flags
// and tools come from the shared ACT, with LAST holding the previous frame's.
KES::GV_packs::ACT& Act() {
    return KES::Pack::STAGEs().main.ACT;
}

// The label of the selected list nearest to the pointer, or nullptr.
std::shared_ptr<KES::LABELS_lib::ATLAS_Labels> NearestLabel() {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return nullptr;
    return KES::LABELS_lib::FindNearestLabel(glm::vec3(KES::Pack::MOUSE().current_Screen, 0.0f), *list);
}

// The previous frame counts too, so a hover that has already cleared when the button comes up
// still keeps the release from reaching the scene.
bool overShortcut() {
    return Act().AA.MouseOverShortcut || Act().LAST.MouseOverShortcut;
}

} // namespace

// Index a must be the newer click: with the two swapped the time difference turns negative and
// passes at any age. Both limits are strict, so clicks at (100, 100) and (112, 116), exactly 20
// apart, are not a pair. Two entries without a live object count as the same object.
bool GUI_CURSOR::IsDoubleClick(int a, int b) const {
    const LastClick& A = LastClicks[static_cast<std::size_t>(a)];
    const LastClick& B = LastClicks[static_cast<std::size_t>(b)];
    return A.time - B.time < 1.0f && A.OD.lock() == B.OD.lock() &&
           glm::distance(A.ScreenPoint, B.ScreenPoint) < 20.0f;
}

// Flashes nothing while InPlay.n_counter is 2 or less, so a scene of one or two structures stays
// still when clicked.
void GUI_CURSOR::FlashEstructureConditioned(const std::shared_ptr<KES::ObjDat>& od, int part) {
    if (!od || KES::Pack::STAGEs().main.GOs.InPlay.n_counter <= 2) return;
    od->AdH.Flash(*this, static_cast<FlashPart>(part));
}

void GUI_CURSOR::Releasing() {
    auto* c = controller();
    const GUIStep step = c ? c->GetCurrentStep() : GUIStep::undefined;
    // The sound comes before the checks below, so a release that is then ignored is still heard.
    if (c && step != GUIStep::initializring_test &&
        platform::SystemInfo::platform() != platform::PlatformKind::WebPage)
        if (auto& source = KES::Pack::SOUND().fuente) {
            source->setClip(c->sx_click);
            source->play();
        }
    // Counts releases still to be swallowed: a value of 2 drops this one and the next, and the
    // third acts again.
    if (IgnoreUntilNext > 0) {
        --IgnoreUntilNext;
        return;
    }
    const auto& aa = Act().AA;
    // A window under the pointer or a plane being oriented has its own use for the release, so
    // nothing here may act on it.
    if (IgnoreDuring > 0 || aa.MouseOverGUI_WINDOW || aa.MouseTool == mouseTool::orientando_plano) return;
    const float t = KES::Pack::MOUSE().LeftTimePressed;
    const bool right = aa.RightMouseStep == mouseStep::releasing;
    // Both limits scale with mouseTimer_step, the unit that also paces the ring in
    // Create_TimedCursor. With a step of 0.05, for example, a click lasts less than 0.4 and a long
    // press less than 4.
    const float clickLimit = 8 * mouseTimer_step, longLimit = 80 * mouseTimer_step;
    if (t < clickLimit && !right) {
        const auto& last = Act().LAST;
        // The release that ends a zoom must not pick a shape, delete a cloud point or open a
        // label, so those branches are passed over and it goes on to the scene test.
        const bool zoomedBefore = last.MouseTool == mouseTool::zooming;
        if (!aa.MouseOverColorShape_CP.expired() && !zoomedBefore) {
            // With shift held the selected shape stays as it is, because shift is the modifier
            // handed to Anadir_ColorShape.
            if (aa.SHIFTPRESSED) return;
            platform::Log::message("Cliecking on MouseOverColorShape_CP ");
            auto shape = aa.MouseOverColorShape_CS.lock();
            if (LABELS_Script_) {
                LABELS_Script_->selectedColorShape = aa.MouseOverColorShape_CS;
                LABELS_Script_->selectedColorShape_CP = aa.MouseOverColorShape_CP;
            }
            // The shape's first point supplies the current colour; a shape with no points leaves
            // the colour unchanged.
            if (shape && !shape->points.empty() && shape->points.front())
                Act().CurrentColor = shape->points.front()->color;
            if (LABELS_Script_)
                LABELS_Script_->Refresh_TEXURECOLOR(KES::Pack::STAGEs().main.EditingColorBalls_OD, false);
        } else if ((last.MouseOverCloudPoint || aa.MouseOverCloudPoint) && !zoomedBefore) {
            platform::Log::message("Cliecking on MouseOverCloudPoint ");
            // The point tested is the one removed; the previous frame's only when this frame has none.
            auto point = aa.MouseOverCloudPoint_CP.lock();
            if (!point) point = last.MouseOverCloudPoint_CP.lock();
            if (point && LABELS_Script_)
                LABELS_Script_->Borrar_Punto_de_la_nube(point);
            else if (!point)
                platform::Log::error(" MouseOverCloudPoint  NULL");
        } else if ((last.MouseOverLabel || aa.MouseOverLabel) && !zoomedBefore) {
            platform::Log::message("Cliecking on MouseOverLabel ");
            const bool findPoint = step == GUIStep::initializring_test && TEST_Script_ &&
                                   TEST_Script_->Usable_Test_MODE == TEST_Script::Test_MODE_t::FindPoint;
            // In other steps a label under the pointer still uses up the click: nothing happens,
            // and the structure behind it is not clicked either.
            if (step == GUIStep::dissection || findPoint) {
                platform::Log::message("Cliecking on LABEL ");
                if (auto label = NearestLabel()) {
                    if (LABELS_Script_) LABELS_Script_->OnLabelClick(label);
                } else {
                    platform::Log::error("Mouse over AL NULL  WTF??");
                }
            }
        } else if (!overShortcut()) {
            ClickOnScene();
        }
    } else if ((t > clickLimit && t < longLimit) || right) {
        // A right-button release comes here however short or long it was. With the left button, a
        // hold of longLimit or more does nothing, which lets the user back out by waiting.
        LongPress();
    }
}

// Records the click, then hands a hit to TrazarSimpleHit. Double clicks on empty space are settled
// here, since that method is not called for them.
void GUI_CURSOR::ClickOnScene() {
    // Runs from the oldest slot down, so each entry is copied before it is overwritten; the
    // fourth-last click falls off the end.
    for (std::size_t i = 3; i > 0; --i)
        LastClicks[i] = LastClicks[i - 1];
    // This entry has no object and stays when the pick misses. A hit replaces it, so slot 0
    // describes the present click in both cases.
    LastClicks[0] = LastClick();
    const auto hit = pick();
    if (hit && !hit->NULL_hit) {
        LastClicks[0] = LastClick(hit->objDat());
        TrazarSimpleHit(hit);
        return;
    }
    const LastClick &a = LastClicks[0], &b = LastClicks[1];
    // Unlike IsDoubleClick, this sets no limit on distance: two quick clicks far apart on the
    // background still pair up. A click on a live structure followed by one on the background does
    // not, as the objects differ.
    if (!(a.time - b.time < 1.0f) || a.OD.lock() != b.OD.lock()) return;
    platform::Log::message("Doble Click");
    auto* c = controller();
    const GUIStep step = c ? c->GetCurrentStep() : GUIStep::undefined;
    if (step == GUIStep::puzzle) {
        if (auto* b = bar()) b->TOOGLE_GUI_PUZZLE({});
        return;
    }
    if (step == GUIStep::EditingLabel) {
        if (auto* editor = sceneObject().getComponentPtr<GUI_MODALWINDOW>()) editor->EditLabelOK();
        return;
    }
    // With nothing selected the double click does nothing, so no state is requested for a change
    // that did not happen.
    if (KES::Pack::STAGEs().main.GOs.InPlay.n_selected > 0) {
        if (auto* t = tools()) t->AddStateOnRelease = true;
        KES::TOOLS_lib::Deseleccionar_Todo();
    }
}

// Tests in order of precedence: label, shortcut, puzzle step, empty space, structure. The first
// that applies ends the method, so moving one changes what a press over two of them does.
void GUI_CURSOR::LongPress() {
    const auto& aa = Act().AA;
    const auto& last = Act().LAST;
    auto* c = controller();
    const GUIStep step = c ? c->GetCurrentStep() : GUIStep::undefined;
    if ((last.MouseOverLabel || aa.MouseOverLabel) && last.MouseTool != mouseTool::zooming) {
        // A label blocks the press in the other steps too, instead of letting it through to the
        // structure behind.
        if (step != GUIStep::dissection) return;
        platform::Log::message("HitCorto on LABEL ");
        if (auto label = NearestLabel())
            if (LABELS_Script_) LABELS_Script_->OnLabelLargeClick(label);
        return;
    }
    if (overShortcut()) return;
    const auto hit = pick();
    // The puzzle step toggles its panel whether or not the pick found a structure, so this must
    // precede the test for a miss.
    if (step == GUIStep::puzzle) {
        if (auto* b = bar()) b->TOOGLE_GUI_PUZZLE({});
        return;
    }
    // A miss opens panel 60 at the pointer, while a hit in the dissection step can open panel 0 at
    // the struck point through TrazarHitCorto.
    if (!hit || hit->NULL_hit) {
        if (viewer3D() && (step == GUIStep::dissection || step == GUIStep::EditingLabel ||
                           step == GUIStep::EditingColorBalls))
            ShowCentralMenu(KES::Pack::MOUSE().current_Screen, 60);
        return;
    }
    FlashEstructureConditioned(hit->objDat(),
                               static_cast<int>(hit->direccion == KES::HITTING_lib::HitFaceView::backward
                                                    ? FlashPart::backward
                                                    : FlashPart::both));
    TrazarHitCorto(hit);
}

// Expects the click to be in LastClicks[0] already. The tooltip texts are cleared even for a
// missing or null hit, before the method gives up.
void GUI_CURSOR::TrazarSimpleHit(const HitPointPtr& hit) {
    platform::Log::message(
        std::string("TrazarSimpleHit   ") +
        (hit && hit->direccion == KES::HITTING_lib::HitFaceView::backward ? "backward" : "forward"));
    auto* c = controller();
    if (c) c->ToolTipMsg = c->ToolTipMsg_submsg = "";
    if (!hit || hit->NULL_hit) return;
    const auto od = hit->objDat();
    const GUIStep step = c ? c->GetCurrentStep() : GUIStep::undefined;
    const bool overGUI = Act().AA.MouseOverGUI || Act().LAST.MouseOverGUI;
    // Slot 0 is this click and slot 1 the one before. A double click returns early, so it neither
    // flashes the structure nor moves the camera centre as a single click does.
    if (IsDoubleClick(0, 1) && !overGUI && step == GUIStep::dissection) {
        MultiClick(hit, od);
        return;
    }
    if (step == GUIStep::EditingLabel) {
        // A click on an existing cloud point adds no second one on top of it, though the camera
        // centre still moves below.
        if (!Act().AA.MouseOverCloudPoint) {
            platform::Log::message("Añadir CLoudPoint");
            if (LABELS_Script_) LABELS_Script_->Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit);
        }
    } else if (step == GUIStep::EditingColorBalls) {
        if (!Act().AA.MouseOverColorShape) {
            platform::Log::message("Añadir Anadir_ColorShape");
            if (LABELS_Script_) LABELS_Script_->Anadir_ColorShape(od, hit, Act().AA.SHIFTPRESSED);
        }
    } else {
        LastClickedOD = od;
        FlashEstructureConditioned(od, static_cast<int>(FlashPart::both));
        if (!viewer3D()) return;
        if (step == GUIStep::dissection) {
            ShowEstructureName(od);
            EditClickedTissue(od);
        }
        // The test step leaves the camera where it is.
        if (step == GUIStep::initializring_test) return;
    }
    if (auto* o = orbit()) o->mover_centro_de_camara(hit->RaycastHit.point);
}

// Brings the histology panel to the clicked structure's tissue, but only while that panel is the
// bar's current extension, which is checked by comparing addresses. The new index is written
// before the panel is refreshed.
void GUI_CURSOR::EditClickedTissue(const std::shared_ptr<KES::ObjDat>& od) {
    auto* c = controller();
    if (!od || !od->informacion || !c || !c->GUI_HISTOLOGY_Script || !c->GUI_BAR_Script ||
        !c->GUI_EXTENSION_Script)
        return;
    if (c->GUI_BAR_Script->Get_ExtensionIF() != &c->GUI_EXTENSION_Script->IF_EXT_HISTOLOGY) return;
    auto* arrays = platform::Scene::current().find("ARRAYS");
    auto* histologies = arrays ? arrays->getComponentPtr<HISTOLOGYS_Script>() : nullptr;
    if (!histologies) return;
    histologies->Current_INT_selected_histology = static_cast<int32_t>(od->informacion->histology);
    c->GUI_HISTOLOGY_Script->Actualizar_GUI_del_Histology();
}

// TrazarSimpleHit calls this once the last two clicks pair up, so each further click of a quick
// series calls it again. With DoubleClickSelection on, the second click calls ToogleSelect, the
// third calls it again and adds InvertirSimilares, and the fourth calls InvertirSimilares again
// followed by Invertir_estructuras_Seleccionadas. The longest series is tested first, because the
// shorter tests would also match it.
void GUI_CURSOR::MultiClick(const HitPointPtr& /*hit*/, const std::shared_ptr<KES::ObjDat>& od) {
    if (!od) return;
    auto* t = tools();
    if (KES::Pack::TOOLS().DoubleClickSelection) {
        if (t) t->AddStateOnRelease = true;
        if (IsDoubleClick(1, 2) && IsDoubleClick(2, 3)) {
            KES::TOOLS_lib::InvertirSimilares(od);
            KES::TOOLS_lib::Invertir_estructuras_Seleccionadas();
        } else if (IsDoubleClick(1, 2)) {
            od->AdH.ToogleSelect();
            KES::TOOLS_lib::InvertirSimilares(od);
        } else {
            od->AdH.ToogleSelect();
            platform::Log::message("DOBLE CLICK\t");
        }
        return;
    }
    if (!t) return;
    platform::Bounds box;
    GUI_TOOLS::FRAME_sub(box, *od);
    // Leaves a margin around the framed structure: a side of 3 becomes 4.
    box.size *= 4.0f / 3.0f;
    t->FRAME_Bounds(box);
}

// The hit must not be null, which LongPress has ensured; it is dereferenced here without a test.
void GUI_CURSOR::TrazarHitCorto(const HitPointPtr& hit) {
    auto* c = controller();
    const GUIStep step = c ? c->GetCurrentStep() : GUIStep::undefined;
    const bool alert = GUI_TIMELINE_Script && GUI_TIMELINE_Script->EditingAnimationAlert();
    if (!alert && viewer3D()) {
        if (GUI_TIMELINE_Script) GUI_TIMELINE_Script->HidenObjectsAlert();
        const mouseTool tool = Act().AA.MouseTool;
        const auto od = hit->objDat();
        if (tool == mouseTool::etiquetando) {
            platform::Log::message("SetearLabel");
            // The state is added before the label is placed, not after.
            if (auto* s = stater()) s->AddState();
            if (LABELS_Script_) LABELS_Script_->SetearLabel(hit);
        } else if (tool == mouseTool::etiquetando_cloud) {
            platform::Log::message("Añadir CLoudPoint");
            if (LABELS_Script_) LABELS_Script_->Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit);
        } else if (tool == mouseTool::coloreando) {
            if (od) od->AdH.Set_OverlayColor(Act().CurrentColor);
        }
        // Separate from the tool chain above, so in this step a press can both apply the active
        // tool and add a colour shape.
        if (step == GUIStep::EditingColorBalls) {
            if (!Act().AA.MouseOverColorShape) {
                platform::Log::message("Añadir Anadir_ColorShape");
                // Passes true where a single click passes the shift state, so a long press adds a
                // shape as a shift click would.
                if (LABELS_Script_) LABELS_Script_->Anadir_ColorShape(od, hit, true);
            }
            if (auto* o = orbit()) o->mover_centro_de_camara(hit->RaycastHit.point);
        } else if ((tool == mouseTool::nothing || tool == mouseTool::orbitando) &&
                   step == GUIStep::dissection) {
            ShowCentralMenu(hit, 0);
        }
    }
    // Runs even when an animation alert or a viewer other than 3D stopped the work above.
    if (AccionActual_Script) {
        AccionActual_Script->CrearStateRuntime = true;
        AccionActual_Script->CrearStateRuntime_counter = 0;
    }
}
