// The on-load message window at the bottom left of the main area: an icon, the message, or its
// editor, easing between their rectangles; and the floating panel that edits the message.
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs_TASKS.h"
#include "core/GuiTextTable.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "core/TASK_lib.h"
#include "core/TransLocales.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {
using platform::Gui;
using platform::GuiRect;
using Status = GUI_MODALWINDOW::Onloadmsg_status;

constexpr int kHintText = 44;
constexpr float kLongPress = 0.8f;

KES::TRANS_lib::TransHelper& Message() {
    // Refers to the main stage's own message, so the editors here change it in place and there is
    // no separate copy to commit.
    return KES::Pack::STAGEs().main.onloadmsg.msg;
}

// The previous frame's values count too: a right click is recognised on its release frame, when
// RightPressed is already false, and would otherwise be taken for a plain press.
bool RightOrLongPress() {
    const auto& m = KES::Pack::MOUSE();
    return m.RightPressed || m.LAST_RightPressed || m.LeftTimePressed > kLongPress ||
           m.Last_LeftTimePressed > kLongPress;
}

// The right and bottom edges are outside: a rectangle at 0 with a width of 32 contains 31.9 but
// not 32.
bool Contains(const GuiRect& r, glm::vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The pointer and the press start point, both in GUI coordinates.
struct PointerInGui {
    glm::vec2 now, start;
};

PointerInGui Pointer(const GUI_CONTROLLER& gui) {
    const auto& m = KES::Pack::MOUSE();
    // The current position counts y from the bottom and has to be flipped, while the start point
    // is already inverted and is only scaled. With a corrected height of 600 and a factor of 0.5,
    // a y of 200 becomes 500.
    return {{m.current_Screen.x * gui.ScreenWidthRel,
             static_cast<float>(gui.ScreenHeightCorrected) - m.current_Screen.y * gui.ScreenHeightRel},
            {m.Pressed_StartPoint_InvY.x * gui.ScreenWidthRel,
             m.Pressed_StartPoint_InvY.y * gui.ScreenHeightRel}};
}

// Both points must lie outside, so a drag that starts in the window, such as a text selection, and
// ends beyond its edge does not count.
bool PressedOutside(const GUI_CONTROLLER& gui, const GuiRect& R) {
    const auto p = Pointer(gui);
    return !Contains(R, p.now) && !Contains(R, p.start);
}

// The GUI's buttons answer the left button only: a right click begun and ended on the window
// counts as a press of its icon or message.
bool RightClickOn(const GUI_CONTROLLER& gui, const GuiRect& window) {
    const auto& m = KES::Pack::MOUSE();
    const auto p = Pointer(gui);
    // True on the release frame alone: the button was down in the previous frame and is up in this
    // one.
    return m.LAST_RightPressed && !m.RightPressed && Contains(window, p.now) && Contains(window, p.start);
}

// The clamp keeps a long frame from carrying the result past b.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The hint is drawn after the opaque text area, over an empty message; it never becomes its text.
void EditorWithHint(GUI_TRANSEDITOR& editor, const GuiRect& r, KES::TRANS_lib::TransHelper& msg) {
    editor.TextArea(r, msg, Gui::skin().textArea);
    if (msg.TransMsg.empty()) Gui::label(r, KES::TRANS_lib::GuiText(kHintText) + "...");
}

} // namespace

void GUI_MODALWINDOW::AskOnLoadTranslations() {
    auto& msg = Message();
    // The task takes its name from the index as it stands before the task is registered.
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>(std::to_string(KES::Pack::TASKS().MultiTASKS_index));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("main"));
    // The message receives its translations as they arrive; it lives as long as the scene.
    auto holder = std::shared_ptr<KES::TRANS_lib::TransHelper>(&msg, [](KES::TRANS_lib::TransHelper*) {});
    KES::TRANS_lib::parseTRANSLATION_init(item, msg.TransMsg, KES::ENLACER_lib::Recipiente(holder));
}

// Draws the window for the current status and moves between the three. Minimized leads to showing,
// or straight to editing; showing leads to minimized or editing; editing goes back to showing on a
// press outside. R is the rectangle wanted for the status at the start of the pass, and win is the
// one on screen, which eases towards it.
void GUI_MODALWINDOW::Make_ONLOADMSG(const KES::FxArgs&) {
    auto* gui = sceneObject().getComponent<GUI_CONTROLLER>().get();
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* editor = sceneObject().getComponent<GUI_TRANSEDITOR>().get();
    if (!gui || !bar) return;
    auto& msg = Message();
    const auto& msgStyle = Gui::style("w_onloadmsg_msg");
    const float h = std::max(msg.CalcMaxHeight(msgStyle, 360), 100.0f);
    const float tw = msgStyle.calcSize(platform::GuiContent(msg.TransMsg)).x;
    const GuiRect MA = gui->MainArea;
    // A reference into GUI_BAR, so the easing at the end of the method is remembered there from
    // one frame to the next.
    GuiRect& win = bar->ONLOADMSG_windowRectangle;
    GuiRect R;
    if (onloadmsg_status == Status::minimized) {
        // In an 800 by 600 area the icon sits 100 across and 480 down; the limits of 100 keep it
        // near the left edge and at least 100 above the bottom.
        R = {MA.x + std::min(0.2f * MA.width, 100.0f), MA.y + std::min(0.8f * MA.height, MA.height - 100), 32,
             32};
        // Centred in win, not in R, so the icon stays in the middle while the window is still
        // shrinking.
        if (Gui::button({win.width / 2 - 16, win.height / 2 - 16, 32, 32},
                        platform::GuiContent(bar->UIBut_ONLOADMSG.get()), Gui::style("b_transparent")) ||
            RightClickOn(*gui, win)) {
            onloadmsg_status = Status::showing;
            // An empty message has nothing to show, so it opens in the editor even on a plain
            // click.
            if (msg.TransMsg.empty() || RightOrLongPress()) onloadmsg_status = Status::editing;
        }
    } else {
        // The text's width plus 20, held between 150 and 360: 50 gives 150, 200 gives 220 and 500
        // gives 360.
        R.width = std::max(150.0f, std::min(360.0f, tw + 20));
        R.height = h + 20;
        R.x = MA.x + std::max(20.0f, 0.05f * MA.width);
        R.y = MA.y + MA.height - R.height;
        if (onloadmsg_status == Status::showing) {
            if (auto* s = Gui::mutableStyle("w_onloadmsg_msg")) s->normal.text = platform::Color{1, 1, 1, 1};
            // The shadow is drawn first, one pixel right and down, so that the message lies over
            // it. It is a button as well, so either of the two can take the press.
            bool pressed =
                Gui::button({1, 1, R.width, h}, msg.TransMsg, Gui::style("w_onloadmsg_msg_shadow"));
            if (!pressed) pressed = Gui::button({0, 0, R.width, h}, msg.TransMsg, msgStyle);
            if (!pressed) pressed = RightClickOn(*gui, win);
            // A right or long press opens the editor; a plain one minimizes the window.
            if (pressed) onloadmsg_status = RightOrLongPress() ? Status::editing : Status::minimized;
        } else {
            float c = 0;
            if (KES::TRANS_lib::CountEnabledLocales() > 1) {
                if (editor) editor->ShowLangSwitcher({5, R.height - 20, R.width - 10, 20});
                c = 20;
            }
            if (editor) EditorWithHint(*editor, {5, 5, R.width - 10, R.height - c}, msg);
            // Tests the target R instead of win, so a press inside the final area keeps the editor
            // open while the window is still growing.
            if (PressedOutside(*gui, R) && KES::Pack::MOUSE().Pressed) {
                onloadmsg_status = Status::showing;
                // With no text left, the bar is told there is no message. The translations are
                // requested and the state is added in either case.
                if (msg.TransMsg.empty()) bar->SetOnloadmsgFX(GUI_BAR::NOTHING_ONLOADMSG);
                AskOnLoadTranslations();
                if (auto stater = platform::Scene::current().findComponent<STATER_Script>())
                    stater->AddState();
            }
        }
    }
    // A factor above 1 (10 frames per second or fewer) lands on the target at once.
    const float t = 10 * platform::FrameClock::deltaTime();
    // At 0.02 s per frame t is 0.2, so an x of 100 heading for 200 moves to 120 and then to 136:
    // quick at first, slower near the target.
    win = {Lerp(win.x, R.x, t), Lerp(win.y, R.y, t), Lerp(win.width, R.width, t),
           Lerp(win.height, R.height, t)};
}

void GUI_MODALWINDOW::MakeONLOADMSG_easy(const GuiRect& WindowRect) {
    auto* gui = sceneObject().getComponent<GUI_CONTROLLER>().get();
    auto* editor = sceneObject().getComponent<GUI_TRANSEDITOR>().get();
    const float W = WindowRect.width, H = WindowRect.height;
    auto& msg = Message();
    if (editor) {
        editor->ShowLangSwitcher({5, 5, W - 10, 20});
        EditorWithHint(*editor, {5, 35, W - 10, H - 45}, msg);
    }
    // Checked after the editor is drawn, so the message has received this pass's input before the
    // panel closes.
    if (gui && PressedOutside(*gui, WindowRect) && KES::Pack::MOUSE().LAST_Pressed) close_ONLOADMSG_easy();
}

void GUI_MODALWINDOW::close_ONLOADMSG_easy() {
    // Goes back to the step stored by SET_ReturnTO. Unlike CloseEditor, it adds no state and
    // leaves the mouse tool alone.
    if (auto* gui = sceneObject().getComponent<GUI_CONTROLLER>().get()) gui->SetCurrentStep(ReturnTO_GUIStep);
    if (auto* bar = sceneObject().getComponent<GUI_BAR>().get()) {
        // The panel is taken away before the visibilities are checked, in the same order as in
        // CloseEditor.
        bar->Set_EasyInterface(nullptr);
        bar->CheckVisibilities();
    }
}
