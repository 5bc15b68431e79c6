// The translation editor's widgets as drawn in the GUI pass: the editing area with its red bar,
// the language switcher and the side panel.
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "core/TransLocales.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextEditState.h"
#include "platform/gui/Utf8.h"

using platform::Gui;
using platform::GuiRect;
using platform::GuiStyle;

void GUI_TRANSEDITOR::TextArea(const GuiRect& R, TransHelper& TH, const GuiStyle& GS) {
    TextArea(R, TH, GS, std::string());
}

void GUI_TRANSEDITOR::TextArea(const GuiRect& R, TransHelper& TH, const GuiStyle& GS,
                               const std::string& ControlID) {
    Gui::box(R, {}, Gui::style("editbox"));
    if (!ControlID.empty()) Gui::setNextControlName(ControlID);
    Gui::setNextControlName(AreaName(TH));
    const std::string typed = Gui::textArea(R, TH.EditableMsg(), -1, GS);
    TH.EditableMsg(typed);
    NoteFocus(TH);
    ShowStored(TH, typed);
    if (!TH.isComplete()) Gui::box({R.xMax() - 5, R.y, 5, R.height}, {}, Gui::style("bw_redbutt"));
}

// A typed section marker is not stored; the area being edited shows what was.
void GUI_TRANSEDITOR::ShowStored(TransHelper& TH, const std::string& typed) {
    const std::string stored = TH.EditableMsg();
    if (stored == typed || Gui::nameOfFocusedControl() != AreaName(TH)) return;
    platform::TextEditState* editor = Gui::focusedTextEditor();
    if (!editor) return;
    editor->reset(platform::utf8ToCodePoints(stored), editor->multiline(), -1, false);
    editor->setCursor(editor->text().size(), false);
}

void GUI_TRANSEDITOR::ShowLangSwitcher(const GuiRect& R) {
    namespace T = KES::TRANS_lib;
    if (!KES::Pack::TRANS().locale) T::FindNextLocale();
    const auto& editing = KES::Pack::TRANS().locale;
    // Counted afresh: the table can be changed directly without the count following.
    if (T::CountEnabledLocales() <= 1 || !editing) return;
    if (Gui::button(R, editing->langname)) T::FindNextLocale();
}

void GUI_TRANSEDITOR::MakeCONTENTS(const GuiRect& WindowRect) {
    if (Gui::button({5, 5, 32, 32}, Gui::icon("gui_prev"), Gui::style("b_transparent"))) {
        LeaveSidePanel();
        return;
    }
    // Without a text or a style there is nothing to edit: only the way back is drawn.
    if (UseMultiLang || !CurrentTH || !CurrentGS) return;
    const float width = WindowRect.width - 20;
    // The area keeps the text as typed: a section being typed has no closing marker yet, and
    // the repacked text would drop it at every keystroke. A text changed elsewhere shows anew.
    const std::string packed = CurrentTH->FullMsg();
    if (packed != panelPacked_) panelShown_ = packed;
    const float h = TextArea_CalcHeight(panelShown_, *CurrentGS, width);
    const std::string edited = Gui::textArea({10, 50, width, h}, panelShown_, -1, *CurrentGS);
    if (edited != panelShown_) {
        panelShown_ = edited;
        CurrentTH->FullMsg(edited);
    }
    panelPacked_ = CurrentTH->FullMsg();
}
