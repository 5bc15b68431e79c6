// Page internals, paging merges and item operations. They are completed with the browser
// panel, the puzzle and the item operations; for now each does the least its callers rely on.
#include "browser/GUI_BROWSER.h"

#include "core/MultiTASK.h"
#include "platform/base/Log.h"

void GUI_BROWSER::GetInternals(const MultiPtr&) {}

void GUI_BROWSER::SetScroll(const float TryScroll[2]) {
    if (!fw || (TryScroll[0] == -1.f && TryScroll[1] == -1.f)) return;
    fw->ScrollV[0] = TryScroll[0];
    fw->ScrollV[1] = TryScroll[1];
}

void GUI_BROWSER::FusionateFW(const std::shared_ptr<bw_framework>&, const browseurl_prams& bup) {
    if (bup.fusionate_div) bup.fusionate_div->growing = false;
}

void GUI_BROWSER::Fusionar_FW_on_CreateItem_for_GroupImg(const std::shared_ptr<bw_framework>&,
                                                         const browseurl_prams&) {}

platform::Routine GUI_BROWSER::GeneratePuzzleFromFramework(MultiPtr MT) {
    while (MT && MT->percent < 1)
        co_await platform::wait::NextFrame{};
    interfaz = Interfaz::puzzle;
}

void GUI_BROWSER::PrepararCrear_item_CORR() {
    platform::Log::message("PrepararCrear_item_CORR");
}

void GUI_BROWSER::MoveITEM(const std::string& item_id, const std::string& new_parent_id) {
    platform::Log::message("MoveITEM " + item_id + " " + new_parent_id);
}

void GUI_HOTCOMP::OpenCreations() {
    platform::Log::message("OpenCreations");
}
