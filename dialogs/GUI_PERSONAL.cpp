/*
 * Draws a scrolling menu whose rows depend on whether the current credentials are the demo ones
 * and whether the offline mode is on. Make_PERSONALMENU lays out the scroll view and passes it to
 * the controller with a handler that draws the rows. That handler leaves the height it used in h,
 * and the next layout sizes the content from it, so the layout runs one pass behind the rows.
 */
#include "dialogs/GUI_PERSONAL.h"

#include "browser/GUI_BROWSER.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_LOGIN.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <memory>

namespace {
constexpr int kCloseSession = 131, kSignIn = 306, kOwnItems = 307;
}

void GUI_PERSONAL::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

void GUI_PERSONAL::Make_PERSONALMENU(const platform::GuiRect& R) {
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    if (!GUI_CONTROLLER_Script) return;
    DragHelper& DH = DH_PERSONALMENU;
    DH.RECT_EXT = {0, 0, R.width + 20, R.height};
    // h still holds the previous pass's value here: the first pass gives a content height of 50,
    // and a signed-in user online ends at 40 + 80 + 60 = 180, which gives 230 afterwards.
    DH.RECT_int = {0, 0, DH.RECT_EXT.width - 20, h + 50};
    DH.RECT_ACTIVE = {R.x, R.y, DH.RECT_EXT.width - 20, DH.RECT_EXT.height};
    if (!DH.FxH)
        DH.FxH = std::make_shared<KES::FxHandler>(
            [this](const KES::FxArgs& e) { Make_PERSONALMENU_DragablArea(e); });
    GUI_CONTROLLER_Script->DraggableScrollView(DH);
}

// The button comes first in the condition so that the row is drawn during a drag too; a release
// that ends a drag of the menu is then not taken as a press.
bool GUI_PERSONAL::Row(float y, float W, int text) {
    using platform::Gui;
    return Gui::button({30, y, W - 20, 30}, ">  " + KES::TRANS_lib::GuiText(text), Gui::style("h1_left")) &&
           !DH_PERSONALMENU.LAST_dragging;
}

void GUI_PERSONAL::Make_PERSONALMENU_DragablArea(const KES::FxArgs&) {
    const float W = DH_PERSONALMENU.RECT_int.width;
    const auto& creds = KES::Pack::USER().CREDS;
    auto* bar = sceneObject().getComponent<GUI_BAR>().get();
    h = 40;
    if (!creds.IsDemo()) {
        if (Row(h + 20, W, kOwnItems)) {
            auto* ext = sceneObject().getComponent<GUI_EXTENSION>().get();
            if (bar && ext) bar->Set_ExtensionInterface(&ext->IF_EXT_BROWSER);
            if (auto browser = platform::Scene::current().findComponent<GUI_BROWSER>())
                browser->browse_myitems();
        }
        h += 80;
    }
    if (KES::Pack::OFFMODE().offline) return;
    auto* login = sceneObject().getComponent<GUI_LOGIN>().get();
    if (creds.IsDemo()) {
        if (Row(h + 20, W, kSignIn)) {
            if (bar) bar->Open_LOGIN();
            if (login) login->SHOW_LOGIN_Module = true;
        }
        h += 80;
        return;
    }
    // Row draws the entry, so it must stay ahead of the login test; the other way round, the row
    // would vanish when there is no GUI_LOGIN.
    if (Row(h, W, kCloseSession) && login) login->CloseSession();
    h += 60;
}
