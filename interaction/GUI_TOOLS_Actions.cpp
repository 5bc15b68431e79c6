// The simple tool actions offered to buttons, the undo/redo pair and the floating tool window.
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

using platform::Gui;

namespace {

// Button actions that switch the current mouse tool, plus the undo/redo pair and the window that
// hosts the tool bar. The tool actions go through the shared toggle, and those with a hint then
// check which tool the stage ended up with before flashing it. The two label actions look up their
// peer components first and do nothing without the label script. The history buttons read the
// position and the state count afresh on each call and keep nothing here.
constexpr const char* kLabelHint =
    "#ES Presiona 1seg para establecer una etiqueta.\nPresina 5seg para intentar un "
    "autoetiquetado ES#  #EN  Press 1 second to set a label. \n Press 5 seconds to "
    "attempt an auto-labeling EN#";
constexpr const char* kCutHint =
    "#ES Haz click sobre una estructura y  mueve sin dejar de presionar. ES#  #EN  Click "
    "on a structure and moves without releasing mouse EN#";

} // namespace

// Toggles `tool`; when it has become the current tool, shows `hint`.
static void ToggleWithHint(platform::Component& tools, KES::AA_lib::mouseTool tool, const char* hint,
                           float seconds) {
    KES::AA_lib::Toggle_MouseTool(tool);
    // The stage is read back after the toggle, so switching the tool off shows no hint.
    if (KES::Pack::STAGEs().main.ACT.AA.MouseTool != tool) return;
    if (auto* flash = tools.sceneObject().getComponentPtr<GUI_FLASH>()) flash->RefreshFlashMsg(hint, seconds);
}

void GUI_TOOLS::ETIQUETAR(const KES::FxArgs&) {
    ToggleWithHint(*this, mouseTool::etiquetando, kLabelHint, 5.0f);
}

void GUI_TOOLS::ETIQUETAR_NUEVOPUNTO(const KES::FxArgs&) {
    FindPeers();
    if (LABELS_Script_) LABELS_Script_->Toogle_EtiquetarNuevoPunto();
}

void GUI_TOOLS::CORTAR_PLANO(const KES::FxArgs&) {
    ToggleWithHint(*this, mouseTool::orientando_plano, kCutHint, 3.0f);
}

void GUI_TOOLS::MOVER_PLANO(const KES::FxArgs&) {
    KES::AA_lib::Toggle_MouseTool(mouseTool::deslizando_plano);
}

void GUI_TOOLS::CORTAR_ESFERICO(const KES::FxArgs&) {
    ToggleWithHint(*this, mouseTool::orientando_bisturi, kCutHint, 3.0f);
}

void GUI_TOOLS::MOVER_ESFERICO(const KES::FxArgs&) {
    KES::AA_lib::Toggle_MouseTool(mouseTool::orientando_bisturi);
}

void GUI_TOOLS::ELIMINAR_LABELS(const KES::FxArgs&) {
    FindPeers();
    if (LABELS_Script_) LABELS_Script_->Resetar_Labels();
}

void GUI_TOOLS::MakeStaterButtons(const platform::GuiRect& StaterRect) {
    auto* stater = sceneObject().getComponentPtr<STATER_Script>();
    // With no history component the values are -1 and 0, which makes both tests below false, so
    // the null pointer is never followed. At position 0 of 3 states only redo is live; at position
    // 2 only undo is, since 2 < 2 fails.
    const int pos = stater ? stater->pos : -1;
    const int states = stater ? static_cast<int>(stater->states.size()) : 0;
    const auto& style = Gui::style("b_transparent");
    Gui::beginGroup(StaterRect);
    const bool undo = pos > 0;
    // The button call stands before the flag in the condition, so a dead button is still drawn,
    // with its off picture, and its click is dropped.
    if (Gui::button({30, 0, 24, 24},
                    platform::GuiContent((undo ? TX_Stater_prev_on : TX_Stater_prev_off).get()), style) &&
        undo)
        stater->PrevState();
    const bool redo = pos < states - 1;
    if (Gui::button({66, 0, 24, 24},
                    platform::GuiContent((redo ? TX_Stater_next_on : TX_Stater_next_off).get()), style) &&
        redo)
        stater->NextState();
    Gui::endGroup();
}

void GUI_TOOLS::MakeTOOLS_window() {
    const platform::GuiStyle window = Gui::skin().window;
    // The returned rectangle is stored and passed in again next time, so a change of position
    // carries over.
    TOOLS_windowRectangle = Gui::window(
        window_number, TOOLS_windowRectangle, [this](int id) { MakeTOOLS_bar(id); }, {}, window);
}

void GUI_TOOLS::MakeTOOLS_bar(int) {}
