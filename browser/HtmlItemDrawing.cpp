// Text and table items of the page: their styles, their buttons for viewing and their editors.
#include "browser/GUI_HTML.h"

#include "browser/GUI_TABLEVIEWER.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"

#include <string>

using KES::HTML_lib::html_align;
using KES::HTML_lib::html_item;
using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {

// A single enabled language leaves nothing to choose, so the switcher needs at least two.
bool ManyLanguages() {
    return KES::Pack::TRANS().locales_count_enabled > 1;
}

// The size's left-aligned style: what a text without a chosen style draws in.
std::string LeftStyle(const html_item& item) {
    return std::string(KES::HTML_lib::Name(item.textsize)) + "_left";
}

} // namespace

// Moves h down by 24 only when the switcher is drawn; with no editor or one language h stays put.
// Callers must therefore place their own rectangles after this call, not before it.
void GUI_HTML::LangSwitcherRow(GUI_TRANSEDITOR* editor) {
    if (!editor || !ManyLanguages()) return;
    editor->ShowLangSwitcher({0, h, 100, 24});
    h += 24;
}

// Left and center have a style here, so h2 with center gives "h2_center". For right the name is
// left as it was, and if it is still empty DrawText falls back to LeftStyle.
void GUI_HTML::ComputeStyle(html_item& item) {
    const std::string size(KES::HTML_lib::Name(item.textsize));
    if (item.textpos == html_align::left) item.ComputedStyle = size + "_left";
    if (item.textpos == html_align::center) item.ComputedStyle = size + "_center";
}

void GUI_HTML::DrawText(const ItemPtr& item, float CW) {
    // The name is kept in the item and reused on later passes, so a change of textsize or textpos
    // shows only after ComputeStyle runs again or ComputedStyle is emptied.
    if (item->ComputedStyle.empty()) ComputeStyle(*item);
    const auto& style = Gui::style(item->ComputedStyle.empty() ? LeftStyle(*item) : item->ComputedStyle);
    auto* gui = controller();
    auto* editor = gui ? gui->GUI_TRANSEDITOR_Script : nullptr;
    const bool editing = item->edit > 0 && editor;
    if (editing) LangSwitcherRow(editor);
    // Each tab step indents by 20 and takes the same from the width, which keeps the right edge at
    // CW: tab 2 in a column of 900 starts at 40 and is 860 wide.
    const float width = CW - 20.0f * static_cast<float>(item->tab);
    // Looked up once for the measure and the drawing.
    const std::string shown = editing ? std::string() : item->text.GetTransMsg();
    // Editing implies an editor, so the branch that measures `shown` never meets the string left
    // empty for editing.
    const float height = (editor ? editor->TextArea_CalcHeight(item->text, style, width)
                                 : style.calcHeight(GuiContent(shown), width)) +
                         20;
    const GuiRect R{20.0f * static_cast<float>(item->tab), h, width, height};
    if (!editing) {
        if (Gui::button(R, GuiContent(shown), style)) {
            Clicked(item);
            if (editmode && LongOrRight()) OpenItemMenu(55);
        }
    } else {
        editor->TextArea(R, item->text, style, item->Key());
    }
    h += height;
    item->relativeRect = R;
}

void GUI_HTML::DrawTable(const ItemPtr& item, float CW) {
    auto* gui = controller();
    if (item->edit > 0) LangSwitcherRow(gui ? gui->GUI_TRANSEDITOR_Script : nullptr);
    const GuiRect R{0, h, CW, item->table ? item->table->h : 0};
    // Inside the group, positions count from the corner of R, which is why Print_Table needs only
    // the width.
    Gui::beginGroup(R);
    Print_Table(*item, R.width);
    Gui::endGroup();
    // Left out while the table is being edited, so that a press inside it does not count as a
    // click on the item.
    if (item->edit <= 0 && Gui::button(R, GuiContent(), Gui::style("b_transparent"))) {
        Clicked(item);
        if (editmode && LongOrRight()) OpenItemMenu(55);
        // A page that cannot be edited opens its table in the table panel.
        auto viewer = sceneObject().getComponent<GUI_TABLEVIEWER>();
        auto bar = sceneObject().getComponent<GUI_BAR>();
        auto windows = sceneObject().getComponent<GUI_EXTENSION>();
        // All parts are checked before the first is touched, so the step never changes without a
        // panel to show for it.
        if (!editmode && viewer && bar && windows && gui) {
            viewer->SetCurrentTable(item->table);
            gui->SetCurrentStep(KES::GUI_lib::GUIStep::TableViewer);
            bar->Set_ExtensionInterface(&windows->IF_EXT_TABLEVIEWER);
        }
    }
    item->relativeRect = R;
    // The height is read again after drawing: if drawing the table changed it, the next item
    // already follows the new height, while R keeps the old one until the next pass.
    h += item->table ? item->table->h : 0;
}

// Hands the table its styles and width before each drawing. The table keeps the addresses of the
// styles, not copies, so they must outlive its use of them.
void GUI_HTML::Print_Table(html_item& item, float width) {
    auto viewer = sceneObject().getComponentPtr<GUI_TABLEVIEWER>();
    if (!item.table || !viewer) return;
    auto& table = *item.table;
    table.GUI_TABLE_title = &Gui::style("h1_center");
    table.GUI_TABLE_Th = &Gui::style("h3_center");
    table.GUI_TABLE_Tr = &Gui::style("h4_center");
    table.w = width;
    viewer->drawTable(item);
}
