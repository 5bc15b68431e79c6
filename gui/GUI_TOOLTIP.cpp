/*
 * Decides from the pointer's rest what the tooltip says and when it appears. The update step
 * gathers rest time and picks the text source: the structure search when no GUI is under the
 * pointer, the label lookup otherwise. Both write the controller's texts, which the layout step
 * measures and places; the window callback then draws them once the rest time passes tiempoMinimo.
 * The measured heights and the window rectangle are members because the callback reads them.
 */
#include "gui/GUI_TOOLTIP.h"

#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/TextWrap.h"
#include "interaction/AA_lib.h"
#include "interaction/FingerPick.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cmath>

namespace {

using KES::AA_lib::mouseTool;
using platform::Gui;

bool Android() {
    return platform::SystemInfo::platform() == platform::PlatformKind::Android;
}

} // namespace

void GUI_TOOLTIP::onCreate() {
    if (Android()) tiempoMinimo = 0.05f;
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

GUI_CONTROLLER* GUI_TOOLTIP::controller() {
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    return GUI_CONTROLLER_Script;
}

void GUI_TOOLTIP::update() {
    auto* gui = controller();
    if (!gui || !gui->GUI_TOOLTIP) return;
    const auto& stage = KES::Pack::STAGEs().main;
    const auto& AA = stage.ACT.AA;
    const auto& mouse = KES::Pack::MOUSE();
    const bool rests = !stage.quiz_enabled && std::abs(mouse.differenceX) < 5 &&
                       std::abs(mouse.differenceY) < 5 && AA.MouseTool == mouseTool::nothing &&
                       KES::AA_lib::IsIdleStep(AA.LeftMouseStep);
    // Losing the rest hides the tooltip by zeroing the time, not by clearing the texts, and
    // permits a fresh search in the first frame of the next rest.
    if (!rests) {
        gui->ToolTipCounter = 0;
        permitir_buscar_estructuraToolTip = true;
        return;
    }
    gui->ToolTipCounter += platform::FrameClock::deltaTime();
    if (permitir_buscar_estructuraToolTip) {
        if (!stage.ACT.LAST.MouseOverGUI)
            SearchUnderPointer(*gui);
        else if (!stage.ACT.LAST.MouseOverLabel_AL.expired())
            LabelUnderPointer(*gui);
    }
    // OriginalPoint moves only when a structure is found, so while the rest lasts a hit stops
    // further searching until the pointer is at least 3 away: found at (100, 100), a pointer at
    // (102, 100) is 2 away and does not search.
    permitir_buscar_estructuraToolTip = glm::distance(OriginalPoint, mouse.current_Screen) >= 3;
}

void GUI_TOOLTIP::SearchUnderPointer(GUI_CONTROLLER& gui) {
    gui.ToolTipMsg.clear();
    gui.ToolTipMsg_submsg.clear();
    // Touch has no hover: a resting finger names nothing.
    if (Android()) return;
    const auto& mouse = KES::Pack::MOUSE();
    const float W = static_cast<float>(platform::Screen::width()),
                H = static_cast<float>(platform::Screen::height());
    // The size check keeps the division into viewport fractions away from zero.
    if (auto* camera = platform::Camera::main(); camera && W > 0 && H > 0)
        rayo = camera->viewportPointToRay({mouse.current_Screen.x / W, mouse.current_Screen.y / H});
    punto_mas_cercano = KES::HITTING_lib::buscar_HitPointOverFinger("BODY_ESTRUCTURES", false);
    const auto record = punto_mas_cercano ? punto_mas_cercano->objDat() : nullptr;
    // Leaving here keeps the texts empty and OriginalPoint at the last found place.
    if (!record || !record->informacion) return;
    OriginalPoint = mouse.current_Screen;
    const int wrap = KES::Pack::GUIs().ToolTipWrap;
    gui.ToolTipMsg = KES::GUI_lib::FormatParagrah(record->informacion->nameTRANSLATED.TransMsg, wrap);
    gui.ToolTipMsg_submsg = KES::GUI_lib::FormatParagrah(record->informacion->nameLATIN.TransMsg, wrap);
}

void GUI_TOOLTIP::LabelUnderPointer(GUI_CONTROLLER& gui) {
    const auto& stage = KES::Pack::STAGEs().main;
    if (!stage.LABELs.selectedLL) return;
    const auto& mouse = KES::Pack::MOUSE();
    const auto label =
        KES::LABELS_lib::FindNearestLabel(glm::vec3(mouse.current_Screen, 0.0f), *stage.LABELs.selectedLL);
    if (!label || stage.ACT.AA.MouseOverGUI_WINDOW) return;
    label->WrapText(KES::Pack::GUIs().ToolTipWrap);
    // Leaving the same text alone lets its time run on instead of setting it back to 2.
    if (label->textoTRANSLATED_WRAPPED == gui.ToolTipMsg) return;
    gui.ToolTipMsg = label->textoTRANSLATED_WRAPPED;
    gui.ToolTipMsg_submsg = label->textoTRANSLATED_WRAPPED_LATIN;
    // A label's text shows at once.
    gui.ToolTipCounter = 2;
}

void GUI_TOOLTIP::MakeTOOLTIP_window() {
    auto* gui = controller();
    if (!gui) return;
    // The central menu's buttons stay readable.
    if (gui->GUI_BAR_Script && gui->GUI_BAR_Script->GetCentralFX().Live()) return;
    const float SW = static_cast<float>(gui->ScreenWidthCorrected),
                SH = static_cast<float>(gui->ScreenHeightCorrected);
    const auto& mouse = KES::Pack::MOUSE();
    float x = mouse.current_Screen.x * gui->ScreenWidthRel + 15;
    // Pointer y grows upward and GUI y downward, hence the flip: with a height of 800 and a scale
    // of 1, pointer y 100 gives 705.
    float y = SH - mouse.current_Screen.y * gui->ScreenHeightRel + 5;
    const auto& msgStyle = Gui::style("w_tooltip_msg");
    const auto& subStyle = Gui::style("w_tooltip_submsg");
    const platform::GuiContent msg(gui->ToolTipMsg), sub(gui->ToolTipMsg_submsg);
    float width = msgStyle.calcSize(msg).x;
    msg_h = msgStyle.calcHeight(msg, std::min(400.0f, width)) + 10;
    submsg_h = 0;
    if (!gui->ToolTipMsg_submsg.empty()) {
        width = std::max(width, subStyle.calcSize(sub).x);
        submsg_h = subStyle.calcHeight(sub, std::min(400.0f, width)) + 5;
    }
    const float height = msg_h + submsg_h;
    // Placed after the measuring because moving above the pointer needs the full height of both
    // texts.
    if (y > SH - 32) y -= height;
    // x already holds the offset of 15, so the flipped window ends at the pointer: with a screen
    // width of 1000, the pointer at 900 and a tooltip 200 wide, x is 915, over 800, and becomes
    // 700.
    if (x > SW - width) x = x - width - 15;
    TOOLTIP_windowRectangle = {x, y, width, height};
    TOOLTIP_windowRectangle = Gui::window(
        window_number, TOOLTIP_windowRectangle, [this](int id) { Cargar_TOOLTIP_Window(id); }, {},
        Gui::style("w_tooltip"));
    Gui::bringWindowToFront(window_number);
}

void GUI_TOOLTIP::Cargar_TOOLTIP_Window(int) {
    auto* gui = controller();
    if (!gui || KES::Pack::STAGEs().main.ACT.AA.creando_ScreenShot) return;
    if (!(gui->ToolTipCounter > tiempoMinimo)) return;
    // The same cap of 400 the heights were measured with, so the wrapped lines fit them.
    const float width = std::min(400.0f, TOOLTIP_windowRectangle.width);
    if (!gui->ToolTipMsg.empty())
        Gui::label({0, 0, width, msg_h}, gui->ToolTipMsg, Gui::style("w_tooltip_msg"));
    if (!gui->ToolTipMsg_submsg.empty())
        Gui::label({0, msg_h, width, submsg_h}, gui->ToolTipMsg_submsg, Gui::style("w_tooltip_submsg"));
}
