// The label editor: the floating panel that edits the selected label's text, hull, cavity,
// leader length, symmetry and colour, and the commit that closes it.
#include "dialogs/GUI_MODALWINDOW.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/TextFields.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Utf8.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>

using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {

// Held by the caller: the delete replaces the selected label while the panel draws.
std::shared_ptr<KES::LABELS_lib::ATLAS_Labels> EditedLabel() {
    return KES::Pack::STAGEs().main.LABELs.selectedLabel;
}

} // namespace

void GUI_MODALWINDOW::Show_EditionLabel(const GuiRect& WindowRect) {
    if (!EditedLabel()) return;
    const float W = WindowRect.width;
    if (show_EditionLabel_showcolorpicker)
        LabelPicker(W);
    else
        LabelControls(W);
    // Runs even when LabelControls has just committed or deleted the label, which is why it
    // fetches the selection again instead of receiving a label from here.
    LabelCommonButtons();
}

void GUI_MODALWINDOW::LabelControls(float W) {
    const auto edited = EditedLabel();
    auto& label = *edited;
    const bool escape = KES::Pack::STAGEs().main.ACT.AA.EscapeRELEASED;
    // The button is the first operand, so it is drawn on the pass where Escape ends the edit as
    // well. Both ways out commit the edit; neither discards it.
    if (Gui::button({5, 5, 32, 32}, GuiContent(Gui::icon("gui_prev")), Gui::style("b_transparent")) ||
        escape) {
        EditLabelOK();
        return;
    }
    if (auto* editor = sceneObject().getComponentPtr<GUI_TRANSEDITOR>()) {
        editor->ShowLangSwitcher({5, 47, W - 10, 20});
        editor->TextArea({5, 72, W - 10, 90}, label.texto, Gui::skin().textArea, "LabelTexto");
    }
    if (Gui::button({W - 37, 5, 32, 32}, GuiContent(Gui::icon("gui_trash")), Gui::style("b_transparent"))) {
        // Fills LABELS_Script if it was not found earlier; without it the delete below is skipped
        // and the panel merely closes.
        FindPeers();
        if (LABELS_Script) LABELS_Script->Borrar_Label(label);
        Close_EditionLabel();
        return;
    }
    const float hull = Gui::horizontalSlider({10, 180, 40, 10}, label.HullZoom, 0, 20);
    // The slider returns a value on each pass, so the hull is recomputed only when that value
    // differs from the stored one.
    if (hull != label.HullZoom) {
        label.HullZoom = hull;
        label.Refresh_ConvexHull();
    }
    // The three shape settings are offered in order of precedence: a HullZoom of 5 hides the other
    // two sliders, a HullZoom of 0 with a cavity of 0.2 shows the cavity slider alone, and both at
    // 0 add the leader length. A hidden slider leaves its stored value untouched.
    if (label.HullZoom == 0)
        label.cavity = Gui::horizontalSlider({60, 180, 40, 10}, label.cavity, 0,
                                             KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize);
    if (label.HullZoom == 0 && label.cavity == 0)
        label.dist = Gui::horizontalSlider({110, 180, 40, 10}, label.dist, 0, 1.5f);
}

// The pick reads the finished frame under the pointer: it starts only while the pointer is on
// the picture (its tooltip), never on the buttons below it.
void GUI_MODALWINDOW::LabelPicker(float W) {
    auto* tools = sceneObject().getComponentPtr<GUI_TOOLS>();
    if (!tools) return;
    const GuiRect picture{0, 0, W, 180};
    Gui::drawTexture(picture, tools->TX_ColorPicker.get());
    (void)Gui::button(picture, GuiContent("", nullptr, "TX"), Gui::style("b_transparent"));
    tools->ColorPickerTest(KES::Pack::STAGEs().main.ACT.LAST.MouseOverGUI_EASY);
    // Counts down by 20 per second of frame time: a frame of 0.05 s takes off 1.
    tools->ColorPickerTime -= 20 * static_cast<float>(platform::FrameClock::deltaTime());
}

void GUI_MODALWINDOW::LabelCommonButtons() {
    const auto label = EditedLabel();
    // The selection may be gone by now, since the controls drawn just before can delete the label.
    if (!label) return;
    if (Gui::button({160, 180, 16, 16}, GuiContent(">|<"), Gui::style("w_cent_butt")))
        label->simetric = !label->simetric;
    auto* tools = sceneObject().getComponentPtr<GUI_TOOLS>();
    if (!tools) return;
    // The GUI colour is shared drawing state: it is saved here and put back right after the
    // swatch, before the press is handled, so that the tint does not spread to later controls.
    tools->backup_color = Gui::color();
    Gui::setColor(KES::Pack::STAGEs().main.ACT.CurrentColor);
    const bool pick =
        Gui::button({180, 180, 16, 16}, GuiContent(tools->TX_SetColorWhite.get()), Gui::style("w_cent_butt"));
    Gui::setColor(tools->backup_color);
    // Takes effect on the next pass, because Show_EditionLabel has already chosen between picker
    // and controls for this one.
    if (pick) show_EditionLabel_showcolorpicker = true;
}

void GUI_MODALWINDOW::EditLabelOK() {
    const auto label = EditedLabel();
    if (!label) return Close_EditionLabel();
    // The automatic-labelling mark survives only when neither the text nor the cloud was changed
    // by hand.
    if (last_TEXT != label->texto.FullMsg() || CLOUD_CHANGED) label->FromAutoLabeling.clear();
    // A "*" and twelve digits names a numbered translation, the same in every language.
    const std::string typed(KES::TextFields::Trimmed(label->texto.EditableMsg()));
    // The length is counted in code points, not bytes, and is tested first, so front() is not
    // reached for an empty text.
    if (platform::utf8ToCodePoints(typed).size() == 13 && typed.front() == '*') label->texto.SetAllMsg(typed);
    FindPeers();
    if (LABELS_Script) LABELS_Script->Translate_selectedLabel();
    KES::AA_lib::Set_MouseTool(KES::AA_lib::mouseTool::nothing);
    label->RefreshAtlasLabel_In_selectedLL();
    label->WrapText(KES::Pack::GUIs().ToolTipWrap);
    // Closing comes last because it calls AddState; the label's text, translation and wrapping
    // must be settled before that.
    Close_EditionLabel();
}
