#pragma once
// The editing widgets of multi-language texts (on "GUI"): a text area that edits one text in
// the current editing locale and marks an incomplete text with a red bar, the language
// switcher, two height measurements, the entry through which a hosting web page types into the
// last focused area, and a side panel that edits a whole packed text. The widgets are drawn in
// gui/TransEditorDrawing.cpp; they report nothing: refusing an incomplete text is up to the
// window that owns it.
#include "core/TransHelper.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiStyle.h"
#include "platform/scene/Component.h"
#include "platform/system/SystemLanguage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GUI_CONTROLLER;
namespace KES::GUI_lib {
struct InterfaceWindow;
}

class GUI_TRANSEDITOR : public platform::Component {
  public:
    using TransHelper = KES::TRANS_lib::TransHelper;

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    // The side panel shows only its back button.
    bool UseMultiLang = false;
    // What the side panel edits, in which style, and the panel to go back to.
    std::shared_ptr<TransHelper> CurrentTH;
    std::optional<platform::GuiStyle> CurrentGS;
    KES::GUI_lib::InterfaceWindow* BackIFW = nullptr; // owned by the panel table
    // Cycled by NextLang; nothing reads it.
    platform::SystemLanguage Lang = platform::SystemLanguage::Unknown;
    // The text whose area held the keyboard most recently. An observer: it is written through
    // only while its area holds the keyboard and was drawn in this or the last frame.
    TransHelper* Last_Focused_TH = nullptr;
    platform::GuiContent GC_CalcHeight; // reused by every measurement

    void onCreate() override;

    // The editing area of `TH` in the current editing locale (drawn once per GUI pass).
    void TextArea(const platform::GuiRect& R, TransHelper& TH, const platform::GuiStyle& GS);
    void TextArea(const platform::GuiRect& R, TransHelper& TH, const platform::GuiStyle& GS,
                  const std::string& ControlID);
    // The height `GS` needs at `width` for the text's display text, or for a plain string.
    float TextArea_CalcHeight(const TransHelper& TH, const platform::GuiStyle& GS, float width);
    float TextArea_CalcHeight(const std::string& s, const platform::GuiStyle& GS, float width);
    // A button naming the current editing locale that moves on to the next enabled one; drawn
    // only while more than one locale is enabled.
    void ShowLangSwitcher(const platform::GuiRect& R);
    // Unknown, then Spanish, then English, then back to Unknown.
    void NextLang();
    // The hosting page's text: flashed for 10 s, and put in place of the selection of the last
    // focused area when that area holds the keyboard now.
    void SetFocusedTHTextFromWebGL(const std::string& replaceString);
    // The side panel's contents: the back button and, unless UseMultiLang, the packed text.
    void MakeCONTENTS(const platform::GuiRect& WindowRect);
    // Sets the side panel's four fields and opens the panel in place of the current one.
    void OpenSidePanel(std::shared_ptr<TransHelper> TH, const platform::GuiStyle& GS,
                       KES::GUI_lib::InterfaceWindow* back, bool useMultiLang);

    // The name the area of `TH` carries: "InputTextArea_" and the text's identity number.
    static std::string AreaName(const TransHelper& TH);

  private:
    GUI_CONTROLLER* controller();
    // Called by TextArea after drawing: notes the area of `TH` when it holds the keyboard.
    void NoteFocus(TransHelper& TH);
    void ShowStored(TransHelper& TH, const std::string& typed);
    void LeaveSidePanel();
    int64_t lastFocusedFrame_ = -1;
    // The side panel's text as typed, and the packed text it gave.
    std::string panelShown_, panelPacked_;
};
