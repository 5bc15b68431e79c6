// The labels in the GUI pass: each shown label's marker, its leader line (or hull) and its text
// box, in screen pixels. The drawing runs before the GUI scaling, so a length of n virtual GUI
// pixels is n / ScreenWidthRel pixels here.
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_lib.h"
#include "gui/InterfaceWindow.h"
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

} // namespace

void LABELS_Script::MakeGUI_Etiquetas() {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    const std::string easy = OpenEasyPanel();
    // The label-editing and colour-ball views draw their own points; they come with the editors.
    if (list && easy != "IF_EXT_EDITLABEL" && easy != "IF_EXT_EDITCOLORBALLS") {
        const auto pass = KES::LABELS_lib::PlacementPass::Now();
        for (const auto& label : list->Labels) {
            if (!Listed(label)) break;
            Render_Label(*label, pass);
        }
    }
    platform::Color c = Gui::color();
    c.a = 1;
    Gui::setColor(c);
}

void LABELS_Script::Render_Label(ATLAS_Labels& label) {
    Render_Label(label, KES::LABELS_lib::PlacementPass::Now());
}

void LABELS_Script::Render_Label(ATLAS_Labels& label, const KES::LABELS_lib::PlacementPass& pass) {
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
        if (!GUITextLabelsHidden()) DrawTextBox(label, c, s, LabelTextStyle);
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
