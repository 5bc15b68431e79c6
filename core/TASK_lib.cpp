/*
 * Keeps running jobs in a slot array whose size is not changed here, with MultiTASKS_index as the
 * moving mark that bounds searches and walks. Adding a job takes the first free slot and raises
 * the mark; close to the end of the array this starts a cleaning, which deletes old finished jobs
 * and closes the gaps one entry at a time. Compaction changes slot numbers, so a slot number must
 * not be kept across calls that may clean.
 */
#include "core/TASK_lib.h"

#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <charconv>

namespace KES::TASK_lib {

namespace {

GV_packs::TASKS& registry() {
    return Pack::TASKS();
}

int lastSlot() {
    return static_cast<int>(registry().MultiTASKS.size()) - 1;
}

// Searches look at slots 0 to this one (inclusive); walks stop below it.
int searchBound() {
    // With 20 slots, index 4 gives 5 and index 19 gives 19. An empty array gives -1, which keeps
    // the loops from running.
    return std::min(registry().MultiTASKS_index + 1, lastSlot());
}

std::string numberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the text's end has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace

std::shared_ptr<MultiTASK> Anadir_MultiTASK(const std::shared_ptr<MultiTASK>& DT) {
    if (!DT) {
        return DT;
    }
    GV_packs::TASKS& reg = registry();
    for (auto& slot : reg.MultiTASKS) {
        if (IsFreeSlot(slot)) {
            slot = DT;
            DT->NULL_ = false;
            break;
        }
    }
    reg.MultiTASKS_index += 1;
    // With 100 slots, cleaning starts once the index reaches 98.
    if (reg.MultiTASKS_index >= static_cast<int>(reg.MultiTASKS.size()) - 2) {
        Delete_FINISHED_MultiTASKs();
    }
    return DT;
}

std::shared_ptr<MultiTASK> Anadir_MultiTASK_withMain(const std::shared_ptr<MultiTASK>& DT,
                                                     const std::string& MainIem_IdemID) {
    Anadir_MultiTASK(DT);
    if (DT) {
        DT->Add_ITEM(std::make_shared<TASK_ITEM>("Main", MainIem_IdemID));
    }
    return DT;
}

std::shared_ptr<MultiTASK> Find_MultiTASK(const std::string& ID) {
    if (ID.empty()) {
        return nullptr;
    }
    const auto& slots = registry().MultiTASKS;
    for (int i = searchBound(); i >= 0; --i) {
        const auto& task = slots[static_cast<std::size_t>(i)];
        if (!IsFreeSlot(task) && task->ID() == ID) {
            return task;
        }
    }
    return nullptr;
}

void Delete_FINISHED_MultiTASKs() {
    const auto frame = platform::FrameClock::frameCount();
    auto& slots = registry().MultiTASKS;
    // The bound is read again on each turn because ReOrder_MultiTASK lowers the index.
    for (int i = 0; i < searchBound(); ++i) {
        const auto& task = slots[static_cast<std::size_t>(i)];
        // Age counts from creation, not completion: a finished job created on frame 100 can go
        // from frame 2101 on.
        if (task && task->percent >= 1 && frame - task->FrameCreated > 2000) {
            task->Delete();
            ReOrder_MultiTASK();
        }
    }
    for (int i = 0; i < searchBound(); ++i) {
        if (IsFreeSlot(slots[static_cast<std::size_t>(i)])) {
            ReOrder_MultiTASK();
        }
    }
}

// Closes one gap per call and does not keep the order. With A, free, C, D and index 3, the bound
// is 4, D moves to slot 1, slot 3 becomes null and the index drops to 2.
void ReOrder_MultiTASK() {
    GV_packs::TASKS& reg = registry();
    auto& slots = reg.MultiTASKS;
    const int bound = searchBound();
    int last = std::max(bound, 0);
    while (last > 0 && !slots[static_cast<std::size_t>(last)]) {
        --last;
    }
    int gap = 0;
    while (gap < bound && !IsFreeSlot(slots[static_cast<std::size_t>(gap)])) {
        ++gap;
    }
    if (gap >= bound) {
        return;
    }
    // Only an entry above the gap moves down; moving a lower one up would open a hole below the
    // entries that the searches reach.
    if (last >= gap) {
        // If both positions are the same slot, this changes nothing and the next line simply
        // empties it.
        slots[static_cast<std::size_t>(gap)] = slots[static_cast<std::size_t>(last)];
        slots[static_cast<std::size_t>(last)] = nullptr;
    }
    reg.MultiTASKS_index = std::max(reg.MultiTASKS_index - 1, 0);
}

void FileUNFOUND_CleanTASKS(const std::string& UNFOUND_ITEM_ID) {
    const auto& slots = registry().MultiTASKS;
    // Compaction moves entries only to lower slots, so on a downward walk an unvisited job stays
    // ahead; an upward walk could miss it.
    for (int i = std::min(registry().MultiTASKS_index, lastSlot()); i >= 0; --i) {
        // A copy: completing items may clean and compact the registry under us.
        const std::shared_ptr<MultiTASK> task = slots[static_cast<std::size_t>(i)];
        if (IsFreeSlot(task) || task->percent >= 1) {
            continue;
        }
        // One pass: an item that is not there never appears by walking again.
        const auto count = static_cast<std::size_t>(std::max(task->Count, 0.0f));
        // Copying the list keeps the loop valid and the items alive if completing one changes the
        // job's own list.
        const std::vector<std::shared_ptr<TASK_ITEM>> items = task->tasks;
        for (std::size_t k = 0; k < items.size() && k < count; ++k) {
            const auto& item = items[k];
            if (IsFreeSlot(item)) {
                break;
            }
            // The ready test also skips items that an earlier completion in this loop already
            // finished through its waiting list.
            if (!item->ready && item->ITEM_ID == UNFOUND_ITEM_ID) {
                // Completed as a failure, so that the job and the items waiting on it see it.
                item->error = true;
                item->server_msg = "FileUNFOUND";
                // The error flag and message must be set before this call, which passes both on to
                // the waiting items at once.
                item->Set_ITEM_Ready();
                platform::Log::warning("task found:" + item->ID() + "  percent " + numberText(task->percent));
            }
        }
    }
}

} // namespace KES::TASK_lib
