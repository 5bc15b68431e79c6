// The labels in the GUI pass, in one of three views chosen by the open floating panel: the points
// of the edited structure's colour balls, the edited label with its cloud, or every label with its
// marker, leader line (or hull) and text box. Cloud and colour-ball points can be dragged. The
// drawing runs before the GUI scaling, so a length of n virtual GUI pixels is n / ScreenWidthRel
// pixels here.
#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_lib.h"
#include "gui/InterfaceWindow.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiStyle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AsignadoresFunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using KES::LABELS_lib::ATLAS_Labels;
using platform::Gui;
using platform::GuiRect;

// The scaling comes from the GUI controller; without one (or before its first pass) a virtual
// pixel is a screen pixel.
struct Scaling {
    float widthRel = 1, heightRel = 1;
};

std::shared_ptr<GUI_CONTROLLER> Controller() {
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    return gui ? gui->getComponent<GUI_CONTROLLER>() : nullptr;
}

Scaling CurrentScaling(const GUI_CONTROLLER* controller) {
    Scaling s;
    if (controller && controller->ScreenWidthRel > 0 && controller->ScreenHeightRel > 0 &&
        std::isfinite(controller->ScreenWidthRel) && std::isfinite(controller->ScreenHeightRel)) {
        s.widthRel = controller->ScreenWidthRel;
        s.heightRel = controller->ScreenHeightRel;
    }
    return s;
}

// The floating panel open, by name; empty when none.
std::string OpenEasyPanel() {
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    const auto bar = gui ? gui->getComponent<GUI_BAR>() : nullptr;
    const auto* easy = bar ? bar->Get_EasyIF() : nullptr;
    return easy ? easy->name : std::string();
}

bool Listed(const KES::LABELS_lib::LabelPtr& label) {
    return label && !label->NULL_;
}

// Between the fog colour (far) and the label's colour (near), opaque.
platform::Color MarkerTint(const ATLAS_Labels& label) {
    const auto& stage = KES::Pack::STAGEs().main;
    const float f = KES::AsignadoresFunctions::CalcularAtenuacion(
        stage.ATENUACION.MinimaDistancia, label.WorldPosition, stage.CAMARA.WorldSpaceCameraPos,
        stage.ATENUACION.Calibre, stage.ATENUACION.Calibre2);
    const glm::vec4 tint = glm::mix(stage.CAMARA.fogColor, label.color, std::clamp(f, 0.0f, 1.0f));
    return {tint.r, tint.g, tint.b, 1.0f};
}

std::string LabelText(const ATLAS_Labels& label) {
    if (!label.textoTRANSLATED_WRAPPED.empty()) return label.textoTRANSLATED_WRAPPED;
    return label.texto.TransMsg;
}

// The text box beside the marker, on the side away from the view's centre so that it does not
// cover the structure; centred on the marker's height. GUI space (origin top left).
GuiRect TextBoxRect(glm::vec2 centre, float side, glm::vec2 size) {
    const float H = static_cast<float>(platform::Screen::height());
    const float gap = side / 2 + 4;
    const bool right = centre.x >= KES::Pack::STAGEs().main.CAMARA.CameraScreenCenter.x;
    const float x = right ? centre.x + gap : centre.x - gap - size.x;
    return {x, H - centre.y - size.y / 2, size.x, size.y};
}

void DrawTextBox(const ATLAS_Labels& label, glm::vec2 centre, float side, const std::string& styleName) {
    const std::string text = LabelText(label);
    if (text.empty()) return;
    const platform::GuiContent content(text);
    const platform::GuiStyle& style = Gui::style(styleName);
    const glm::vec2 size = style.calcSize(content);
    Gui::box(TextBoxRect(centre, side, size), content, style);
}

// A point's marker squares, centred on its projection, in GUI space; none behind the camera.
struct PointSquares {
    bool inFront = false;
    GuiRect small, big;
};

PointSquares SquaresAt(const platform::Camera& camera, glm::vec3 world, float side, float bigSide) {
    const glm::vec3 p = camera.worldToScreenPoint(world);
    if (!(p.z > 0)) return {};
    const float y = static_cast<float>(platform::Screen::height()) - p.y;
    return {true,
            {p.x - side / 2, y - side / 2, side, side},
            {p.x - bigSide / 2, y - bigSide / 2, bigSide, bigSide}};
}

// While the left button drags the point it follows the pointer at the depth it had when the drag
// began. True while it is dragged.
bool FollowPointer(const platform::Camera& camera, KES::LABELS_lib::CloudPoint& point) {
    if (KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep != KES::AA_lib::mouseStep::dragging) return false;
    if (point.dragging_dist == 0) point.dragging_dist = camera.worldToScreenPoint(point.V).z;
    const glm::vec2 pointer = KES::Pack::MOUSE().current_Screen;
    point.V = camera.screenToWorldPoint({pointer.x, pointer.y, point.dragging_dist});
    return true;
}

bool JustReleased() {
    const auto step = KES::Pack::STAGEs().main.ACT.LAST.LeftMouseStep;
    return step == KES::AA_lib::mouseStep::dragging || step == KES::AA_lib::mouseStep::releasingdraging;
}

void EmptyBox(const GuiRect& rect, const std::string& styleName) {
    Gui::box(rect, platform::GuiContent(std::string()), Gui::style(styleName));
}

} // namespace

// The colour-ball view: every point of the edited structure's colour balls, the farthest first,
// each tinted with its colour; the selected point larger and untinted. With Shift held only the
// selected point shows. A dragged point repaints the structure once, when the drag ends.
void LABELS_Script::MakeGUI_ColorBallPoints(const platform::Camera& camera, float widthRel) {
    auto& stage = KES::Pack::STAGEs().main;
    const auto& edited = stage.EditingColorBalls_OD;
    if (!edited) return;
    const glm::vec3 eye = camera.sceneObject().transform.position;
    std::vector<KES::LABELS_lib::CloudPoint*> points;
    for (const auto& shape : edited->AdH.colorshapes) {
        if (!shape) continue;
        for (const auto& point : shape->points) {
            if (!point) continue;
            point->order = glm::distance(point->V, eye);
            points.push_back(point.get());
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto* a, const auto* b) { return a->order > b->order; });
    const auto& AA = stage.ACT.AA;
    const auto* selected = selectedColorShape_CP.lock().get();
    const auto* hovered = AA.MouseOverColorShape_CP.lock().get();
    for (auto* point : points) {
        const bool isSelected = point == selected;
        const float m = size_cloudpoint / widthRel * (isSelected ? 1.5f : 1.0f);
        const PointSquares squares = SquaresAt(camera, point->V, m / 2, m);
        point->rect = squares.small;
        point->rect_big = squares.big;
        if (point == hovered && isSelected && !FollowPointer(camera, *point)) {
            // The drag's end: its depth is still kept, so this repaints once per drag.
            if (point->dragging_dist != 0 && JustReleased()) {
                if (const auto shape = AA.MouseOverColorShape_CS.lock()) shape->afectedpixels_res = -1;
                Refresh_TEXURECOLOR(edited, false);
            }
            point->dragging_dist = 0;
        }
        point->rendered = false;
        if (!squares.inFront || (AA.SHIFTPRESSED && !isSelected)) continue;
        const platform::Color tint = Gui::color();
        if (!isSelected) Gui::setColor(point->color);
        EmptyBox(point->rect, "label_cloudpoint_white");
        Gui::setColor(tint);
    }
}

// The label-editing view: the edited label's cloud (mirrored first for a symmetric label, in its
// own style), whose points can be dragged unless the label has no cavity, then the label itself;
// every other label is left undrawn and unpickable.
void LABELS_Script::MakeGUI_EditedLabelCloud(const platform::Camera& camera, float widthRel,
                                             const KES::LABELS_lib::PlacementPass& pass) {
    auto& stage = KES::Pack::STAGEs().main;
    const auto& edited = stage.LABELs.selectedLabel;
    if (!edited) return;
    const float t = size_cloudpoint / widthRel;
    const auto* hovered = stage.ACT.AA.MouseOverCloudPoint_CP.lock().get();
    for (const bool mirror : {true, false}) {
        if (mirror && !edited->simetric) continue;
        for (const auto& point : edited->multiple_surface_POINTARRAY) {
            if (!point || KES::LABELS_lib::IsEmptyPosition(point->V)) break;
            const glm::vec3 at = mirror ? glm::vec3(-point->V.x, point->V.y, point->V.z) : point->V;
            const PointSquares squares = SquaresAt(camera, at, t, 2 * t);
            point->rect = squares.small;
            point->rect_big = squares.big;
            // The drag follows the drawn (unmirrored) point.
            if (!mirror && point.get() == hovered && edited->cavity > 0 && !FollowPointer(camera, *point))
                point->dragging_dist = 0;
            point->rendered = true;
            if (squares.inFront) EmptyBox(point->rect, mirror ? "label_cloudpoint_sim" : "label_cloudpoint");
        }
    }
    if (const auto& list = stage.LABELs.selectedLL)
        for (const auto& label : list->Labels) {
            if (!Listed(label)) break;
            if (label == edited) continue;
            label->rendered = label->LAST_rendered = false;
        }
    Render_Label(*edited, pass, false);
    edited->rendered_cloud = true;
}

void LABELS_Script::MakeGUI_Etiquetas() {
    const std::string easy = OpenEasyPanel();
    const platform::Camera* camera = platform::Camera::main();
    const float widthRel = CurrentScaling(Controller().get()).widthRel;
    const auto pass = KES::LABELS_lib::PlacementPass::Now();
    if (easy == "IF_EXT_EDITCOLORBALLS") {
        if (camera) MakeGUI_ColorBallPoints(*camera, widthRel);
    } else if (easy == "IF_EXT_EDITLABEL") {
        if (camera) MakeGUI_EditedLabelCloud(*camera, widthRel, pass);
    } else if (const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL) {
        for (const auto& label : list->Labels) {
            if (!Listed(label)) break;
            Render_Label(*label, pass, true);
        }
    }
    platform::Color c = Gui::color();
    c.a = 1;
    Gui::setColor(c);
}

void LABELS_Script::Render_Label(ATLAS_Labels& label) {
    Render_Label(label, KES::LABELS_lib::PlacementPass::Now(), false);
}

void LABELS_Script::Render_Label(ATLAS_Labels& label, const KES::LABELS_lib::PlacementPass& pass,
                                 bool textBox) {

    label.LAST_rendered = label.rendered;
    label.LAST_rendered_cloud = label.rendered_cloud;
    label.rendered = label.rendered_cloud = false;
    auto& stage = KES::Pack::STAGEs().main;
    const auto controller = Controller();
    // While a label is edited only that label is drawn.
    const bool editing = controller && controller->GetCurrentStep() == KES::GUI_lib::GUIStep::EditingLabel;
    const bool shown = label.active && !KES::LABELS_lib::IsEmptyPosition(label.WorldPosition) &&
                       (!editing || stage.LABELs.selectedLabel.get() == &label);
    if (shown) label.Refresh_Label_Position(pass);
    if (shown && label.Su_Estructure_esta_visible && label.Su_PuntoDeAnclaje_esta_visible) {
        const Scaling scaling = CurrentScaling(controller.get());
        if (label.LAST_rendered)
            label.DrawShapes_Conditioned(LineWidth / std::min(scaling.widthRel, scaling.heightRel),
                                         Gui::icon(LineWhite));
        label.rendered = true;
        ++stage.ACT.AA.LabelsRendered_Count;
        const glm::vec2 c = label.HullZoom > 0 ? label.NearestHullPoint : label.Screen_Actual_Position;
        const float s = label.sizeCoef * size_label / scaling.widthRel;
        const float H = static_cast<float>(platform::Screen::height());
        const GuiRect marker{c.x - s / 2, H - c.y - s / 2, s, s};
        if (!(label.HullZoom > 0) || stage.ACT.LAST.parado) {
            Gui::setColor(MarkerTint(label));
            Gui::drawTexture(marker, Gui::icon(label.cavity == 0 ? GUI_Circle_white : GUI_Circle_cavity));
            Gui::setColor({1, 1, 1, 1});
        }
        label.Set_LabelRectangles(c.x - s / 2, c.y - s / 2, s, s);
        if (stage.ACT.AA.MouseOverLabel_AL.lock().get() == &label)
            Gui::drawTexture(marker, Gui::icon(GUI_Circle_diane));
        if (textBox) {
            label.RefreshWrap();
            DrawTextBox(label, c, s, LabelTextStyle);
        }
    }
    label.LAST_anclaje_visible = label.Su_PuntoDeAnclaje_esta_visible;
}

int32_t LABELS_Script::CountRenderedLabels() const {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return 0;
    int32_t n = 0;
    for (const auto& label : list->Labels) {
        if (!Listed(label)) break;
        if (label->rendered || label->LAST_rendered) ++n;
    }
    return n;
}
