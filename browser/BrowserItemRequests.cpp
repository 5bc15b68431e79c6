// Moving, reordering and deleting items: on the server for server pages, in the settings store
// for the local creations; afterwards the affected page is loaded again.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"

#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "net/ComunicateWithSever.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace {

using KES::BROWSER_lib::bw_additemto;
using Instruction = KES::ENLACER_lib::ATLAS_Instruction;

// Sends move, reorder and delete requests for items and then brings the page up to date. Send
// registers a request as a task; the routines set interfaz to loading, look at the task once per
// frame until percent reaches 1, and then read error and server_msg. Reordering and deleting on an
// offline page skip the server: GUI_HOTCOMP makes the change and opens the creations again. A move
// takes two steps, since PrepararMover must note the page and scroll position that MoveITEM later
// returns to.
struct Sent {
    std::shared_ptr<KES::TASK_lib::MultiTASK> MT;
    std::shared_ptr<KES::TASK_lib::TASK_ITEM> TI;
};

// The request in its own multi-task (the instruction's name and the running counter) with one
// item "Main".
Sent Send(const char* name, Instruction instruction, std::vector<std::string> values) {
    Sent sent;
    // With the counter at 7, a move is named MoveITEM7.
    sent.MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        name + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    sent.TI = sent.MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    KES::ENLACER_lib::ComunicateWithSever(sent.TI, instruction, std::move(values));
    return sent;
}

} // namespace

// Null when the controller or its local creations are absent; callers have to test for it and put
// interfaz back themselves.
GUI_HOTCOMP* GUI_BROWSER::Hotcomp() const {
    const auto controller = std::dynamic_pointer_cast<GUI_CONTROLLER>(GUI_CONTROLLER_Script);
    auto* hotcomp = controller ? controller->GUI_HOTCOMP_Script : nullptr;
    if (!hotcomp) platform::Log::warning("GUI_BROWSER: no local creations on this scene");
    return hotcomp;
}

void GUI_BROWSER::PrepararMover(const std::shared_ptr<bw_item>& item) {
    if (!item || !fw) return;
    // Noted before browserurl leaves the page, as MoveITEM needs them afterwards.
    MoveITEM_returnurl = fw->url;
    MoveITEM_returnscroll[0] = fw->ScrollV[0];
    MoveITEM_returnscroll[1] = fw->ScrollV[1];
    browseurl_prams bup;
    // The item comes first, then the page it is on: item 12 on page 5 gives "bwtm=12,5".
    bup.url = "bwtm=" + item->id + "," + fw->item_id;
    bup.forzar = true;
    browserurl(std::move(bup));
}

platform::Routine GUI_BROWSER::MoveITEM(std::string item_id, std::string new_parent_id) {
    interfaz = Interfaz::loading;
    const auto sent = Send("MoveITEM", Instruction::MoveITEM, {item_id, new_parent_id});
    while (sent.MT->percent < 1)
        co_await platform::wait::NextFrame{};
    // An error is shown but does not end the routine: the way back below is the same, and it is
    // what takes the panel out of loading.
    if (sent.TI->error) {
        platform::Log::error(sent.TI->server_msg);
        if (auto flash = sceneObject().getComponent<GUI_FLASH>())
            flash->RefreshFlashMsg(sent.TI->server_msg, 60.f);
    }
    ResetAllExceptFirstMenu();
    if (MoveITEM_returnurl.empty()) { // no move was begun: nothing to go back to
        if (fw) interfaz = fw->interfaz;
        co_return;
    }
    browseurl_prams bup;
    bup.url = MoveITEM_returnurl;
    bup.forzar = true;
    // Back at the scroll position the move began at, not the parent choice's.
    bup.TryScroll[0] = MoveITEM_returnscroll[0];
    bup.TryScroll[1] = MoveITEM_returnscroll[1];
    if (fw) bup.interfazBefore = fw->interfaz;
    browserurl(std::move(bup));
}

platform::Routine GUI_BROWSER::SwapITEM(std::shared_ptr<bw_item> item, std::string new_orden) {
    // Kept for the whole routine, since fw may be another page by the time the reply comes.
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
        if (auto* hotcomp = Hotcomp()) {
            hotcomp->SwapIds(item->id, new_orden);
            interfaz = Interfaz::offline_creations;
            hotcomp->OpenCreations();
        } else {
            // There is no list to open, so the loading state is taken back here.
            interfaz = page->interfaz;
        }
        show_swap_indicator = false;
        co_return;
    }
    const auto sent = Send("SwapITEM", Instruction::SwapITEM, {item->id, new_orden});
    while (sent.MT->percent < 1)
        co_await platform::wait::NextFrame{};
    // A refused swap is just logged; the page is loaded again either way.
    if (sent.TI->error) platform::Log::error(sent.TI->server_msg);
    ResetConflictiveSteps(page->url, item->id);
    browseurl_prams bup;
    bup.url = page->url;
    bup.forzar = true;
    bup.interfazBefore = page->interfaz;
    browserurl(std::move(bup));
    show_swap_indicator = false;
}

// With refresh false an online deletion does not load the page again and leaves interfaz at
// loading, so the caller has to set it back, as FullDeletion does.
platform::Routine GUI_BROWSER::DeleteITEM(std::shared_ptr<bw_item> item, bool refresh) {
    const auto page = fw;
    const auto to = page ? page->additemto : bw_additemto::undefined;
    // Nothing is sent for other pages; the panel keeps its interface rather than waiting.
    if (!item || (to != bw_additemto::online && to != bw_additemto::offline)) co_return;
    interfaz = Interfaz::loading;
    if (to == bw_additemto::offline) {
        if (auto* hotcomp = Hotcomp()) {
            hotcomp->DeleteItem(item->id);
            interfaz = Interfaz::offline_creations;
            hotcomp->OpenCreations();
        } else {
            interfaz = page->interfaz;
        }
        co_return;
    }
    platform::Log::warning("Deleting: " + item->id);
    const auto sent = Send("DeleteITEM", Instruction::DeleteITEM, {item->id});
    while (sent.MT->percent < 1)
        co_await platform::wait::NextFrame{};
    if (sent.TI->error) {
        platform::Log::error(sent.TI->server_msg);
        // This one answer gets a message on screen; other errors go to the log alone.
        if (sent.TI->server_msg == "ItemSTILLHASCHILD")
            if (auto flash = sceneObject().getComponent<GUI_FLASH>())
                flash->FH.AddMsg(std::make_shared<FlashMsg>(
                    "Child items should be removed before remove this one", 10.f, flashtype::error));
    }
    ResetConflictiveSteps(page->url, item->id);
    if (!refresh) co_return;
    browseurl_prams bup;
    bup.url = page->url;
    bup.forzar = true;
    bup.TryScroll[0] = page->ScrollV[0];
    bup.TryScroll[1] = page->ScrollV[1];
    bup.interfazBefore = page->interfaz;
    browserurl(std::move(bup));
}

// Starts one deletion for each item of the page's first section and does not wait for the replies:
// the DeleteITEM routines go on by themselves. A null item ends its routine at once.
platform::Routine GUI_BROWSER::FullDeletion() {
    const auto page = fw;
    if (!page || page->divs.empty() || !page->divs.front()) co_return;
    for (const auto& item : page->divs.front()->items)
        startRoutine(DeleteITEM(item, false));
    co_await platform::wait::NextFrame{};
    // Undoes the loading state that the deletions set, as they were started without refresh.
    interfaz = page->interfaz;
}
