// The translation editor's state: the language cycle, the measurements, the focus record, the
// hosting page's text and the opening and leaving of the side panel.
#include "core/GUI_TRANSEDITOR.h"

#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextEditState.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>

using platform::SystemLanguage;

void GUI_TRANSEDITOR::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

GUI_CONTROLLER* GUI_TRANSEDITOR::controller() {
    // A controller that was absent in onCreate is looked up again on each call until it is found.
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    return GUI_CONTROLLER_Script;
}

std::string GUI_TRANSEDITOR::AreaName(const TransHelper& TH) {
    // The address keeps the names of two live texts apart, even with equal content. A copy of a
    // text gets another name, so it does not inherit the focus.
    return "InputTextArea_" + std::to_string(reinterpret_cast<std::uintptr_t>(&TH));
}

float GUI_TRANSEDITOR::TextArea_CalcHeight(const TransHelper& TH, const platform::GuiStyle& GS, float width) {
    return TextArea_CalcHeight(TH.TransMsg, GS, width);
}

float GUI_TRANSEDITOR::TextArea_CalcHeight(const std::string& s, const platform::GuiStyle& GS, float width) {
    GC_CalcHeight.text = s;
    return GS.calcHeight(GC_CalcHeight, width);
}

void GUI_TRANSEDITOR::NextLang() {
    if (Lang == SystemLanguage::Unknown)
        Lang = SystemLanguage::Spanish;
    else if (Lang == SystemLanguage::Spanish)
        Lang = SystemLanguage::English;
    else
        Lang = SystemLanguage::Unknown;
}

void GUI_TRANSEDITOR::NoteFocus(TransHelper& TH) {
    const std::string name = AreaName(TH);
    if (platform::Gui::nameOfFocusedControl() != name) return;
    // Refreshed before the early return below, because SetFocusedTHTextFromWebGL accepts the area
    // only if this frame number is current or one behind. The return merely keeps the log to
    // changes of text.
    lastFocusedFrame_ = platform::FrameClock::frameCount();
    if (Last_Focused_TH == &TH) return;
    Last_Focused_TH = &TH;
    // InputTextArea_1234 is logged as 1234.
    platform::Log::message("Last_Focused_TH " + name.substr(name.find('_') + 1));
}

// Without the focused area of that text on screen the page's text is only shown: writing the
// editor of another control into the text would replace the text's content.
void GUI_TRANSEDITOR::SetFocusedTHTextFromWebGL(const std::string& replaceString) {
    auto* flash = sceneObject().getComponent<GUI_FLASH>().get();
    if (flash) flash->RefreshFlashMsg(replaceString, 10.0f);
    if (!Last_Focused_TH) return;
    // The pointer does not own its text, so it is used only for an area seen with the keyboard in
    // this frame or the last: noted in frame 100, it counts in 101 and no longer in 102.
    const bool recent = platform::FrameClock::frameCount() - lastFocusedFrame_ <= 1;
    if (!recent || platform::Gui::nameOfFocusedControl() != AreaName(*Last_Focused_TH)) return;
    platform::TextEditState* editor = platform::Gui::focusedTextEditor();
    if (!editor) return;
    // With a bare cursor nothing is inserted, but the editor's content is still written back to
    // the text.
    if (editor->hasSelection()) editor->replaceSelection(std::string_view(replaceString));
    Last_Focused_TH->EditableMsg(editor->utf8());
}

void GUI_TRANSEDITOR::OpenSidePanel(std::shared_ptr<TransHelper> TH, const platform::GuiStyle& GS,
                                    KES::GUI_lib::InterfaceWindow* back, bool useMultiLang) {
    // The state is set before the components are looked up, so it is replaced even when the panel
    // cannot be opened.
    CurrentTH = std::move(TH);
    CurrentGS = GS;
    BackIFW = back;
    UseMultiLang = useMultiLang;
    panelPacked_.clear();
    // A null TH gives the panel an empty text.
    panelShown_ = CurrentTH ? CurrentTH->FullMsg() : std::string();
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* panels = sceneObject().getComponent<GUI_EXTENSION>().get();
    if (!bar || !panels) return;
    bar->Set_ExtensionInterface(&panels->IF_EXT_TRANSEDITOR);
}

void GUI_TRANSEDITOR::LeaveSidePanel() {
    // The step is changed even when there is no bar to switch the panel back.
    if (auto* c = controller()) c->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    if (!bar) return;
    bar->Set_ExtensionInterface(BackIFW);
    bar->CheckVisibilities();
}
