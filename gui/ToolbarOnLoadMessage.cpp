// The on-load message toolbar action: the scene's message in its window, its translations
// asked for. An empty message opens the editor and stays empty: the editor shows its hint, so
// an untouched hint is never saved with the composition.
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"

void GUI_BAR::TOOGLE_GUI_ONLOADMSG(const KES::FxArgs&) {
    auto* window = modal();
    if (!window) return MissingPeer("GUI_MODALWINDOW");
    SetOnloadmsgFX([window](const KES::FxArgs& e) { window->Make_ONLOADMSG(e); });
    using Status = GUI_MODALWINDOW::Onloadmsg_status;
    const auto& msg = KES::Pack::STAGEs().main.onloadmsg.msg;
    window->onloadmsg_status = msg.TransMsg.empty() ? Status::editing : Status::showing;
    window->AskOnLoadTranslations();
}
