// The on-load message toolbar action: the scene's message in its window, its translations
// asked for. An empty message opens the editor and stays empty: the editor shows its hint, so
// an untouched hint is never saved with the composition.
#include "core/AtlasStage.h"
#include "core/GV_packs_TASKS.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"

#include <memory>
#include <string>

void GUI_BAR::TOOGLE_GUI_ONLOADMSG(const KES::FxArgs&) {
    auto* window = modal();
    if (!window) return MissingPeer("GUI_MODALWINDOW");
    SetOnloadmsgFX([window](const KES::FxArgs& e) { window->Make_ONLOADMSG(e); });
    using Status = GUI_MODALWINDOW::Onloadmsg_status;
    auto& msg = KES::Pack::STAGEs().main.onloadmsg.msg;
    window->onloadmsg_status = msg.TransMsg.empty() ? Status::editing : Status::showing;
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>(std::to_string(KES::Pack::TASKS().MultiTASKS_index));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("main"));
    // The message receives its translations as they arrive; it lives as long as the scene.
    auto holder = std::shared_ptr<KES::TRANS_lib::TransHelper>(&msg, [](KES::TRANS_lib::TransHelper*) {});
    KES::TRANS_lib::parseTRANSLATION_init(item, msg.TransMsg, KES::ENLACER_lib::Recipiente(holder));
}
