// The panel table's binding, its close routines and the menu strip.
#include "gui/GUI_EXTENSION.h"

#include "annotation/TEST_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <set>

using platform::Gui;
using platform::GuiRect;

// The bar is looked up on first need and then kept. While none is found the pointer stays null, so
// the next call searches again and callers must test the result.
GUI_BAR* GUI_EXTENSION::bar() {
    if (!bar_) bar_ = sceneObject().getComponent<GUI_BAR>().get();
    return bar_;
}

// The stored handler keeps a raw pointer to this component, so no window may be drawn after the
// component is gone. The handler's arguments are dropped because the renderers take none.
void GUI_EXTENSION::Bind(Window& w, void (GUI_EXTENSION::*renderer)()) {
    w.Set_InterfaceFx([this, renderer](const KES::FxArgs&) { (this->*renderer)(); });
}

void GUI_EXTENSION::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    TEST_Script = platform::Scene::current().findComponent<::TEST_Script>().get();
    Bind(IF_EXT_LOGIN, &GUI_EXTENSION::EXT_LOGIN);
}

void GUI_EXTENSION::Generate_InterfaceWindows() {
    Bind(IF_EXT_LOGIN, &GUI_EXTENSION::EXT_LOGIN);
    Bind(IF_EXT_TUTORIAL, &GUI_EXTENSION::EXT_TUTORIAL);
    Bind(IF_EXT_BROWSER, &GUI_EXTENSION::EXT_BROWSER);
    Bind(IF_EXT_ENVIRONMENT, &GUI_EXTENSION::EXT_ENVIRONMENT);
    Bind(IF_EXT_LOADINGCOMP, &GUI_EXTENSION::EXT_LOADINGCOMP);
    Bind(IF_EXT_TIMELINE_easy, &GUI_EXTENSION::EXT_TIMELINE_easy);
    Bind(IF_EXT_TIMELINE, &GUI_EXTENSION::EXT_TIMELINE);
    Bind(IF_EXT_DESLIZADOR, &GUI_EXTENSION::EXT_DESLIZADOR);
    Bind(IF_EXT_PERSONAL, &GUI_EXTENSION::EXT_PERSONAL);
    Bind(IF_EXT_EDITLABEL, &GUI_EXTENSION::EXT_EDITLABEL);
    Bind(IF_EXT_EDITCOLORBALLS, &GUI_EXTENSION::EXT_EDITCOLORBALLS);
    Bind(IF_EXT_AJUSTES, &GUI_EXTENSION::EXT_AJUSTES);
    Bind(IF_EXT_ERRORREPORT, &GUI_EXTENSION::EXT_ERRORREPORT);
    Bind(IF_EXT_RESOLUTIONS, &GUI_EXTENSION::EXT_RESOLUTIONS);
    Bind(IF_EXT_HISTOLOGY, &GUI_EXTENSION::EXT_HISTOLOGY);
    Bind(IF_EXT_TEST_easy_FindWord, &GUI_EXTENSION::EXT_TEST_easy_FindWord);
    Bind(IF_EXT_TEST_easy_FindPoint, &GUI_EXTENSION::EXT_TEST_easy_FindPoint);
    Bind(IF_EXT_TEST_easy_WrongAnswers, &GUI_EXTENSION::EXT_TEST_easy_WrongAnswers);
    Bind(IF_EXT_TRANSEDITOR, &GUI_EXTENSION::EXT_TRANSEDITOR);
    Bind(IF_EXT_IMGCREATOR, &GUI_EXTENSION::EXT_IMGCREATOR);
    Bind(IF_EXT_TABLEVIEWER, &GUI_EXTENSION::EXT_TABLEVIEWER);
    Bind(IF_EXT_HTML_easy, &GUI_EXTENSION::EXT_HTML_easy);
    Bind(IF_EXT_PUZZLE_easy, &GUI_EXTENSION::EXT_PUZZLE_easy);
    Bind(IF_EXT_ONLOADMSG_easy, &GUI_EXTENSION::EXT_ONLOADMSG_easy);
}

void GUI_EXTENSION::NotBuilt(const std::string& content) {
    // The set is static, so it is shared by every instance and lasts until the program ends.
    // Insertion succeeds only for a text not seen before, which keeps a panel that asks on each
    // pass from filling the log.
    static std::set<std::string> said;
    if (said.insert(content).second)
        platform::Log::message("GUI_EXTENSION: " + content + " is not built yet");
}

void GUI_EXTENSION::SHOW_CLOSEBUTT_EXTENSION(const GuiRect&) {
    auto keys = sceneObject().getComponent<GUI_KEYBOARD>();
    if (!keys || !keys->CheckESC()) return;
    keys->ListenESC_counter = 0;
    close_EXT();
}

// A null interface empties the bar's extension slot, and the emphasis is dropped after that.
// Without a bar nothing happens. close_EASY does the same for the easy slot.
void GUI_EXTENSION::close_EXT() {
    if (auto* b = bar()) {
        b->Set_ExtensionInterface(nullptr);
        b->DESENFATIZE();
    }
}

void GUI_EXTENSION::close_EASY() {
    if (auto* b = bar()) {
        b->Set_EasyInterface(nullptr);
        b->DESENFATIZE();
    }
}

void GUI_EXTENSION::SHOW_CLOSEBUTT_EASY(const GuiRect& Area) {
    const auto& clear = Gui::style("b_transparent");
    // The image-less button is the larger hit area and the icon sits inside it. For a width of 400
    // they span x 370 to 400 and x 374 to 398. The icon button is skipped in the pass in which the
    // larger one reports the click.
    bool clicked = Gui::button({Area.width - 30, 0, 30, 30}, {}, clear);
    if (!clicked) clicked = Gui::button({Area.width - 26, 2, 24, 24}, Gui::icon("gui_closebutt"), clear);
    if (clicked) close_EASY();
}

// The strip's height is rebuilt from 30 on each pass. With three enabled items shown it becomes 30
// + 3 * 40 + 20 = 170, while the buttons start at 40, 80 and 120.
void GUI_EXTENSION::RenderMenu(Window& IFW) {
    auto& menu = IFW.menu;
    menu.Area.width = IFW.TotalArea.width;
    menu.Area.height = 30;
    if (menu.ItemsVisibles <= 0) return;
    if (Gui::button({5, 2, 24, 24}, Gui::icon("gui_menu"), Gui::style("b_transparent")))
        menu.Displayed(!menu.Displayed());
    // Read after the button, so a click opens or closes the list in the same pass.
    if (!menu.Displayed()) return;
    int k = 0;
    // Narrow windows keep a margin: a width of 150 gives items of 140, and from 210 upwards they
    // stay at 200.
    const float width = std::min(200.0f, IFW.TotalArea.width - 10);
    // A copy: an item's action may change the list.
    const auto items = menu.items;
    for (const auto& item : items) {
        if (!item || !item->enabled) continue;
        if (Gui::button({5, 40.0f + 40.0f * static_cast<float>(k), width, 36}, item->GC,
                        Gui::style("w_ext_menuitem")))
            item->Launch_Fx(KES::FxArgs{});
        // Counts only the drawn items, so a disabled one leaves no gap.
        ++k;
        menu.Area.height += 40;
    }
    menu.Area.height += 20;
}
