/*
 * Builds the tutorial tree and draws it as a scrolled column of buttons. Each drawing pass starts
 * the running indent w and height h at zero, walks the tree and adds up the item heights; the
 * total left in h becomes the content height the next time the panel sets up its scroll area.
 * CrearTutorial makes the root and AddItem hangs children under an item; without a root the scroll
 * area shows only the report button.
 */
#include "gui/GUI_TUTORIAL.h"

#include "core/GuiTextTable.h"
#include "core/MEM_lib.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace {
using platform::Gui;
using platform::GuiRect;
constexpr int kReportCaption = 349;
} // namespace

GUI_TUTORIAL::TutorialItem::TutorialItem(TutorialItem* root_, TutorialItem_type tipo_,
                                         const platform::Texture* image_, std::string text_, std::string GS_)
    : root(root_), GS(std::move(GS_)), tipo(tipo_), image(image_), text(std::move(text_)) {}

GUI_TUTORIAL::TutorialItem* GUI_TUTORIAL::TutorialItem::AddItem(TutorialItem_type tipo_,
                                                                const platform::Texture* image_,
                                                                const std::string& text_,
                                                                const std::string& GS_) {
    const auto free = [](const std::shared_ptr<TutorialItem>& c) {
        return !c || c->tipo == TutorialItem_type::undefined;
    };
    // Every slot used (or none yet): one more.
    if (std::none_of(Childs.begin(), Childs.end(), free)) KES::MEM_lib::Grow_Builtin(Childs, 1);
    // The search cannot miss, because the growth above guarantees a free slot. An empty list grows
    // to 1, fills slot 0 and ends with 2; the next item takes slot 1 and leaves 3.
    auto* slot = &*std::find_if(Childs.begin(), Childs.end(), free);
    *slot = std::make_shared<TutorialItem>(this, tipo_, image_, text_, GS_);
    // Taken before the second growth, which may move the slots and leave slot dangling; the item
    // itself stays where it is.
    LastChild = slot->get();
    // Keeps an empty slot after the used ones.
    KES::MEM_lib::Grow_Builtin(Childs, 1);
    return LastChild;
}

void GUI_TUTORIAL::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

GUI_CONTROLLER* GUI_TUTORIAL::controller() {
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    return GUI_CONTROLLER_Script;
}

void GUI_TUTORIAL::CrearTutorial() {
    ROOT =
        std::make_shared<TutorialItem>(nullptr, TutorialItem_type::undefined, nullptr, "tutorial_root", "");
}

void GUI_TUTORIAL::MakeCONTENTS(const GuiRect& WindowRect) {
    const float W = WindowRect.width, H = WindowRect.height;
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
    const float x = bar && bar->LeftBarHidden ? 25.0f : 0.0f;
    const bool back =
        Gui::button({x, 0, 34, 24}, platform::GuiContent(Gui::icon("gui_prev")), Gui::style("b_transparent"));
    if (back || (keyboard && keyboard->CheckESC())) {
        if (keyboard) keyboard->ListenESC_counter = 0;
        // No return follows, so the contents are still drawn in the pass that closes the panel.
        if (bar) bar->Set_ExtensionInterface(nullptr);
    }
    auto* gui = controller();
    if (!gui) return;
    DragHelper& DH = DH_Tutorial;
    DH.RECT_EXT = {10, 30, W + 30, H - 30};
    DH.RECT_int = {0, 0, DH.RECT_EXT.width - 30, h};
    // RECT_EXT is relative to the panel, so the window position is added here. A panel width of
    // 300 gives 330 outside, 300 for the content and 310 active.
    DH.RECT_ACTIVE = {WindowRect.x + DH.RECT_EXT.x, WindowRect.y + DH.RECT_EXT.y, DH.RECT_EXT.width - 20,
                      DH.RECT_EXT.height};
    if (!DH.FxH)
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { Make_DragablArea(e); });
    gui->DraggableScrollView(DH);
}

void GUI_TUTORIAL::Make_DragablArea(const KES::FxArgs&) {
    w = 0;
    h = 0;
    if (ROOT) PrintChilds(*ROOT);
    h += 20;
    const bool report = Gui::button({0, h, DH_Tutorial.RECT_int.width, 20},
                                    KES::TRANS_lib::GuiText(kReportCaption), Gui::style("b_transparent"));
    // As for the items: the release that ends a drag comes after the view stopped dragging.
    if (report && !DH_Tutorial.LAST_dragging) {
        auto* bar = sceneObject().getComponent<GUI_BAR>().get();
        auto* panels = sceneObject().getComponent<GUI_EXTENSION>().get();
        if (bar && panels) bar->Set_ExtensionInterface(&panels->IF_EXT_ERRORREPORT);
    }
    h += 50;
}

void GUI_TUTORIAL::PrintChilds(TutorialItem& TutIt) {
    for (const auto& slot : TutIt.Childs) {
        if (!slot) break;
        TutorialItem& child = *slot;
        if (child.tipo == TutorialItem_type::undefined) continue;
        const platform::GuiContent content(child.text, child.image);
        const auto& style = Gui::style(child.GS);
        // Each level of indent narrows the item: content 300 wide gives 280 at the top and 260 one
        // level down.
        const float width = DH_Tutorial.RECT_int.width - 20 - w;
        const float height = style.calcHeight(content, width);
        const bool pressed = Gui::button({w, h, width, height}, content, style);
        const bool tap = pressed && !DH_Tutorial.LAST_dragging;
        if (child.tipo == TutorialItem_type::titulo) {
            // Toggled before the check below, so the children appear or vanish in the same pass.
            if (tap) child.expanded = !child.expanded;
            h += height + 10;
            if (child.expanded && !child.Childs.empty() && child.Childs.front()) {
                w += 20;
                PrintChilds_REPEAT(child);
                // Undoes the indent so that the following siblings line up with this heading.
                w -= 20;
            }
        } else {
            // A tap on an explanation folds its parent heading; the siblings after it are still
            // drawn in this pass.
            if (tap && child.root) child.root->expanded = false;
            h += height + 20;
        }
    }
}
