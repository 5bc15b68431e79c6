// Reordering an item: on the server for server pages, in the stored list for the local
// creations; either way the page is loaded again and reorder mode ends.
#include "browser/GUI_BROWSER.h"

#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "net/ComunicateWithSever.h"
#include "platform/base/Log.h"

platform::Routine GUI_BROWSER::SwapITEM(std::shared_ptr<bw_item> item, std::string new_orden) {
    using KES::BROWSER_lib::bw_additemto;
    const auto page = fw;
    const auto to = page ? page->additemto : bw_additemto::undefined;
    if (!item || (to != bw_additemto::online && to != bw_additemto::offline)) {
        // Nothing is sent for other pages, and nothing would ever give the list back: the
        // panel stays as it is rather than waiting for a reply that never comes.
        show_swap_indicator = false;
        co_return;
    }
    interfaz = Interfaz::loading;
    if (to == bw_additemto::offline) {
        GUI_HOTCOMP::SwapIds(item->id, new_orden);
        interfaz = Interfaz::offline_creations;
        GUI_HOTCOMP::OpenCreations();
        show_swap_indicator = false;
        co_return;
    }
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "SwapITEM" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::SwapITEM,
                                          {item->id, new_orden});
    while (MT->percent < 1)
        co_await platform::wait::NextFrame{};
    if (TI->error) platform::Log::error(TI->server_msg);
    ResetConflictiveSteps(page->url, item->id);
    browseurl_prams bup;
    bup.url = page->url;
    bup.forzar = true;
    bup.interfazBefore = page->interfaz;
    browserurl(std::move(bup));
    show_swap_indicator = false;
}
