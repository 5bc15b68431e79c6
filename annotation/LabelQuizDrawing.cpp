// The labels while a quiz is on: markers and lines only, never the names, which would give the
// answers away. Drawn before the GUI scaling, in screen pixels, like the normal labels.
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using KES::LABELS_lib::ATLAS_Labels;
using platform::Gui;
using platform::GuiRect;

// The virtual GUI resolution's factors; 1 without a controller or before its first pass.
struct QuizScale {
    float w = 1, h = 1;
    // Lines have one thickness for both directions, so the smaller factor is used: with 1.5 and
    // 1.2, a width of 6 is drawn as 5.
    float lineDivisor() const { return std::min(w, h); }
};

QuizScale ScaleOf(const GUI_CONTROLLER* gui) {
    QuizScale s;
    if (!gui) return s;
    // The factor is used as a divisor. Zero, negative and NaN values fail the first test and
    // infinity fails the second, which leaves the factor at 1.
    if (gui->ScreenWidthRel > 0 && std::isfinite(gui->ScreenWidthRel)) s.w = gui->ScreenWidthRel;
    if (gui->ScreenHeightRel > 0 && std::isfinite(gui->ScreenHeightRel)) s.h = gui->ScreenHeightRel;
    return s;
}

// The marker's centre: the nearest hull point for a hull label, else the placed position.
glm::vec2 MarkerCentre(const ATLAS_Labels& label) {
    return label.HullZoom > 0 ? label.NearestHullPoint : label.Screen_Actual_Position;
}

// The drawn square of side w around the centre, in GUI coordinates (origin top left).
GuiRect MarkerSquare(glm::vec2 p, float w) {
    const float H = static_cast<float>(platform::Screen::height());
    // With a screen height of 1080, a centre of (300, 200) and a side of 40, the square starts at
    // (280, 860).
    return {p.x - w / 2, H - p.y - w / 2, w, w};
}

// Its mirror in screen coordinates, handed to the label for the pointer tests.
void KeepMarker(ATLAS_Labels& label, const GuiRect& A) {
    const float H = static_cast<float>(platform::Screen::height());
    // Undoes the flip above: a square starting at y 860 with side 40 gives 1080 - 860 - 40 = 180,
    // so it is centred on 200 again. The call also lowers the label's flashing by 0.02, so it
    // should run once per label and pass.
    label.Set_LabelRectangles(A.x, H - A.y - A.height, A.width, A.height);
}

bool MarkerShown(const ATLAS_Labels& label) {
    // Hull labels show their marker only while `parado` is set; the others show it at any time.
    return !(label.HullZoom > 0) || KES::Pack::STAGEs().main.ACT.LAST.parado;
}

// Placed this pass, and drawn at all: switched on, anchored and (for the two walks) unanswered.
bool Placeable(const ATLAS_Labels& label) {
    return label.active && !KES::LABELS_lib::IsEmptyPosition(label.WorldPosition);
}

bool Seen(const ATLAS_Labels& label) {
    return label.Su_Estructure_esta_visible && label.Su_PuntoDeAnclaje_esta_visible;
}

template <class F> void EachListed(F&& f) {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return;
    for (const auto& label : list->Labels) {
        // Ends the walk instead of skipping the slot: labels behind an empty or NULL_ entry are
        // not visited.
        if (!label || label->NULL_) break;
        f(*label);
    }
}

} // namespace

// Draws the unanswered labels as clickable markers. An answered label is skipped and stays marked
// as not rendered, so it vanishes from the picture once it is answered.
void LABELS_Script::MakeGUI_Test_FindPoint() {
    auto& stage = KES::Pack::STAGEs().main;
    const auto* gui = dynamic_cast<GUI_CONTROLLER*>(GUI_CONTROLLER_Script.get());
    const QuizScale scale = ScaleOf(gui);
    const auto& mouse = KES::Pack::MOUSE();
    const auto pass = KES::LABELS_lib::PlacementPass::Now();
    EachListed([&](ATLAS_Labels& label) {
        // Keeps the last pass's flag before clearing it. The connecting line needs it: a label
        // that has just come into view shows its marker first and its line from the next pass on.
        label.LAST_rendered = label.rendered;
        label.rendered = false;
        if (Placeable(label) && !label.answered) {
            // Runs for hidden labels too, so their position is up to date when they come back into
            // view.
            label.Refresh_Label_Position(pass);
            if (Seen(label)) {
                if (label.LAST_rendered)
                    label.DrawShapes_Conditioned(LineWidth / scale.lineDivisor(), Gui::icon(LineWhite));
                label.rendered = true;
                ++stage.ACT.AA.LabelsRendered_Count;
                // A sizeCoef of 1, a size_label of 30 and a width factor of 1.5 give a marker 20
                // pixels wide.
                const GuiRect A = MarkerSquare(MarkerCentre(label), label.sizeCoef * size_label / scale.w);
                if (MarkerShown(label)) {
                    // The colour is saved and put back around the marker, so the label's tint does
                    // not reach the icon drawn over it below or the next label.
                    GuiColor = Gui::color();
                    Gui::setColor(label.color);
                    Gui::drawTexture(A, Gui::icon(label.cavity == 0 ? GUI_Circle_white : GUI_Circle_cavity));
                    Gui::setColor(GuiColor);
                }
                // Must precede the pointer test, which reads the rectangles set here. It also runs
                // when the marker is not shown, so a hull label still reacts to the pointer.
                KeepMarker(label, A);
                if (label.LabelRectanglemaxi_InverseY.contains(mouse.current_Screen_InvY) && mouse.Pressed)
                    Gui::drawTexture(A, Gui::icon(GUI_Circle_diane));
            }
        }
        // Set last, because the placement above compares against the previous pass: a label whose
        // anchor was hidden then jumps to its target instead of easing. Skipped labels are updated
        // as well.
        label.LAST_anclaje_visible = label.Su_PuntoDeAnclaje_esta_visible;
    });
    KeepCameraMemory();
}

// Shows the result of the quiz: answered labels stay visible, green when right and red when wrong,
// with unanswered ones in white. Unlike the other two passes, it can reveal a label's name, as a
// tooltip.
void LABELS_Script::MakeGUI_Test_WrongAnswer() {
    auto& stage = KES::Pack::STAGEs().main;
    auto* gui = dynamic_cast<GUI_CONTROLLER*>(GUI_CONTROLLER_Script.get());
    const QuizScale scale = ScaleOf(gui);
    const auto pass = KES::LABELS_lib::PlacementPass::Now();
    const auto& plain = Gui::style("b_transparent");
    EachListed([&](ATLAS_Labels& label) {
        label.LAST_rendered = label.rendered;
        label.rendered = false;
        if (Placeable(label)) {
            // Both flags are false for an unanswered label, whatever answer_correct holds, and
            // that selects white.
            const bool right = label.answered && label.answer_correct;
            const bool wrong = label.answered && !label.answer_correct;
            const std::string& line = right ? LineGreen : wrong ? LineRed : LineWhite;
            label.Refresh_Label_Position(pass);
            if (Seen(label)) {
                if (label.LAST_rendered)
                    label.DrawShapes_Conditioned((LineWidth + 2) / scale.lineDivisor(), Gui::icon(line));
                label.rendered = true;
                ++stage.ACT.AA.LabelsRendered_Count;
                // A flashing of 1 draws the marker at 2.5 times its size and 0.5 at 1.75 times.
                // KeepMarker lowers the value on each drawn pass, so a full flash settles after
                // about 50 of them. The pointer rectangles grow and shrink with it.
                const float w = label.sizeCoef * size_label / scale.w * (label.flashing * 1.5f + 1);
                const GuiRect A = MarkerSquare(MarkerCentre(label), w);
                if (MarkerShown(label)) {
                    // The base icon lies under the result circle. A cavity takes precedence over
                    // the hull test, so a cavity label with a hull still gets the cavity icon.
                    const std::string& base = label.cavity != 0       ? GUI_Circle_cavity
                                              : !(label.HullZoom > 0) ? GUI_Circle_blue
                                                                      : GUI_Circle_white;
                    (void)Gui::button(A, platform::GuiContent(Gui::icon(base)), plain);
                    Gui::drawTexture(A, Gui::icon(right   ? GUI_Circle_green
                                                  : wrong ? GUI_Circle_red
                                                          : GUI_Circle_white));
                }
                KeepMarker(label, A);
            }
        }
        label.LAST_anclaje_visible = label.Su_PuntoDeAnclaje_esta_visible;
    });
    const auto& AA = stage.ACT.AA;
    const auto& list = stage.LABELs.selectedLL;
    if (AA.MouseOverLabel && list && gui) {
        const auto& mouse = KES::Pack::MOUSE();
        const auto nearest =
            KES::LABELS_lib::FindNearestLabel({mouse.current_Screen.x, mouse.current_Screen.y, 0}, *list);
        if (nearest && !AA.MouseOverGUI_WINDOW) {
            // Wrapped at the moment of use, so the tooltip shows translations that arrived after
            // the last wrapping.
            nearest->WrapText(KES::Pack::GUIs().ToolTipWrap);
            gui->ToolTipMsg = nearest->textoTRANSLATED_WRAPPED;
            gui->ToolTipCounter = 2;
        }
    }
    // Resets only the alpha; the red, green and blue in force are kept for whatever is drawn next.
    platform::Color c = Gui::color();
    c.a = 1;
    Gui::setColor(c);
    KeepCameraMemory();
}

void LABELS_Script::MakeGUI_Test_FindWord() {
    auto* quiz = dynamic_cast<::TEST_Script*>(TEST_Script.get());
    // Once the answers reach the number of visible labels there is no question left, and the pass
    // only records the camera.
    const auto label =
        quiz && quiz->AnsweredLabels < quiz->TotalVisibleLabels ? quiz->QuestionedLabel() : nullptr;
    if (label) {
        auto& stage = KES::Pack::STAGEs().main;
        const QuizScale scale = ScaleOf(dynamic_cast<GUI_CONTROLLER*>(GUI_CONTROLLER_Script.get()));
        label->LAST_rendered = label->rendered;
        label->rendered = false;
        label->Refresh_Label_Position(KES::LABELS_lib::PlacementPass::Now());
        // A hidden structure with a visible anchor matches neither branch: nothing is drawn and
        // the view is not restored. Only a hidden anchor brings the camera back.
        if (label->Su_PuntoDeAnclaje_esta_visible && label->Su_Estructure_esta_visible) {
            if (label->LAST_rendered)
                label->DrawShapes_Conditioned(LineWidth / scale.lineDivisor(), Gui::icon(LineWhite));
            const glm::vec2 p = MarkerCentre(*label);
            if (MarkerShown(*label))
                Gui::drawTexture(MarkerSquare(p, label->sizeCoef * size_label / scale.w),
                                 Gui::icon(GUI_Circle_diane));
            const float s = 32 / scale.w;
            label->Set_LabelRectangles(p.x - 16, p.y - 16, s, s);
            label->rendered = true;
            ++stage.ACT.AA.LabelsRendered_Count;
        } else if (!label->Su_PuntoDeAnclaje_esta_visible) {
            // One restore at a time: a new one starts only once the last has ended.
            if (!quiz->RestoringView()) (void)quiz->Reset_CameraView();
            label->Comprobar_Visibilidad();
        }
        label->LAST_anclaje_visible = label->Su_PuntoDeAnclaje_esta_visible;
    }
    KeepCameraMemory();
}

// Closes each of the three quiz passes. Without a main camera or target object, the matching
// position keeps its last value.
void LABELS_Script::KeepCameraMemory() {
    if (const auto* camera = platform::Camera::main())
        LAST_CameraPosition = camera->sceneObject().transform.position;
    if (auto* target = platform::Scene::current().find("CAMARATARGET"))
        LAST_CameraTargetPosition = target->transform.position;
}
