/*
 * Keeps a group of task items and derives its progress from how many of them are ready. The items
 * sit at the front of a larger slot array, and the searches by ID stop at the first free slot, so
 * a gap would hide the items behind it. Adding an item or marking one ready changes a count and
 * then refreshes the percent. Items refer back to the group only weakly, so something else must
 * hold the group while they are worked on.
 */
#include "core/MultiTASK.h"

#include "core/GV_packs_TASKS.h"
#include "core/MEM_lib.h"
#include "core/PackAccess.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

#include <charconv>

namespace KES::TASK_lib {

namespace {

// Writes the shortest digits that read back as the same float. to_chars adds no terminator, so the
// end comes from the result pointer.
std::string numberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A free function taking the pointer by value: the routine's frame owns a copy, so the task
// outlives the wait.
platform::Routine deleteWhenFinished(std::shared_ptr<MultiTASK> task) {
    using platform::operator co_await;
    co_await platform::wait::Seconds{20};
    // Exact comparison is fine here, since equal counts divide to exactly 1. A task deleted during
    // the wait has percent 0 and is left alone, as is one that gained an unfinished item.
    if (task->percent == 1) {
        task->Delete();
    }
}

} // namespace

MultiTASK::MultiTASK(const std::string& ID) : tasks(5) {
    type = AtlasType::MultiTASK;
    SetID(ID);
    FrameCreated = static_cast<int>(platform::FrameClock::frameCount());
}

std::shared_ptr<TASK_ITEM> MultiTASK::Add_ITEM(const std::shared_ptr<TASK_ITEM>& DT_Item) {
    if (!DT_Item) {
        return DT_Item;
    }
    // Items are added at the end of the packed front: the search starts where the last one went,
    // so that a job of n items costs n steps, not n * n / 2. A front emptied from outside is
    // searched from the start.
    std::size_t slot =
        nextFree_ < tasks.size() && nextFree_ > 0 && !IsFreeSlot(tasks[nextFree_ - 1]) ? nextFree_ : 0;
    while (slot < tasks.size() && !IsFreeSlot(tasks[slot])) {
        ++slot;
    }
    // Only a deleted multi-task, whose items were dropped, has no free slot left.
    if (slot == tasks.size()) {
        MEM_lib::Grow_Builtin(tasks);
    }
    tasks[slot] = DT_Item;
    nextFree_ = slot + 1;
    ++Pack::TASKS().subTASKcount;
    // Gives an empty reference if the group is not owned by a shared_ptr.
    DT_Item->rootTASK = weak_from_this();
    DT_Item->hasRoot_ = true;
    Count += 1;
    RefreshPercent();
    // Grows ahead of need: with the initial five slots, the fourth item gives 4 + 2 > 5 and the
    // array doubles to ten. This keeps a free slot behind the items.
    if (Count + 2 > static_cast<float>(tasks.size())) {
        MEM_lib::Grow_Builtin(tasks);
    }
    return DT_Item;
}

// Counts an item only on its first change to ready, so repeated calls cannot push Count_Ready past
// Count.
void MultiTASK::markReady(TASK_ITEM& TI) {
    if (!TI.ready) {
        Count_Ready += 1;
    }
    TI.percent = 1;
    TI.ready = true;
    RefreshPercent();
}

std::shared_ptr<TASK_ITEM> MultiTASK::Set_ITEM_Ready(const std::shared_ptr<TASK_ITEM>& TI) {
    if (TI) {
        markReady(*TI);
    }
    return TI;
}

// Skips items that are already ready, so with duplicate IDs each call completes the next pending
// one.
std::shared_ptr<TASK_ITEM> MultiTASK::Set_ITEM_Ready(const std::string& ItemID) {
    for (const auto& item : tasks) {
        if (IsFreeSlot(item)) {
            break;
        }
        if (item->ID() == ItemID && !item->ready) {
            markReady(*item);
            return item;
        }
    }
    logItemNotFound(ItemID);
    return nullptr;
}

// Changes the progress of the first item with that ID only. The group's percent depends on ready
// items alone and does not move.
void MultiTASK::Set_ITEM_Percent(const std::string& ItemID, float percent) {
    for (const auto& item : tasks) {
        if (IsFreeSlot(item)) {
            break;
        }
        if (item->ID() == ItemID) {
            item->percent = percent;
            return;
        }
    }
    logItemNotFound(ItemID);
}

std::shared_ptr<TASK_ITEM> MultiTASK::Find_ITEM(const std::string& ItemID) {
    for (const auto& item : tasks) {
        if (IsFreeSlot(item)) {
            break;
        }
        if (item->ID() == ItemID) {
            return item;
        }
    }
    logItemNotFound(ItemID);
    return nullptr;
}

bool MultiTASK::Check_ITEM(const std::string& ID) const {
    for (const auto& item : tasks) {
        if (IsFreeSlot(item)) {
            break;
        }
        if (item->ID() == ID) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<TASK_ITEM> MultiTASK::main() const {
    for (const auto& item : tasks) {
        if (IsFreeSlot(item)) {
            break;
        }
        if (item->ID() == "Main") {
            return item;
        }
    }
    return nullptr;
}

// After Delete there are no slots and the result is null; a new group has five empty slots, so it
// is null there as well.
std::shared_ptr<TASK_ITEM> MultiTASK::first() const {
    return tasks.empty() ? nullptr : tasks[0];
}

// Three of four ready items give 0.75. Adding an item to a finished group takes it below 1 again.
void MultiTASK::RefreshPercent() {
    percent = Count > 0 ? Count_Ready / Count : 0;
}

void MultiTASK::Log() const {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& item = tasks[i];
        if (IsFreeSlot(item)) {
            break;
        }
        if (!item->ready) {
            platform::Log::message(std::to_string(i) + "  Pendiente:   " + item->ID() + "  " + item->ITEM_ID +
                                   "  " + numberText(item->percent));
        }
    }
}

void MultiTASK::Delete() {
    SetID("");
    tasks = {};
    Count = 0;
    // Both counts go back to zero with the items, so that a group filled again starts its percent
    // afresh.
    Count_Ready = 0;
    percent = 0;
    NULL_ = true;
}

platform::Routine MultiTASK::DeleteAfterInactive5min() {
    // The routine holds the multi-task for its 20 s, like any other reference.
    std::shared_ptr<MultiTASK> self = weak_from_this().lock();
    if (!self) {
        platform::Log::error("MultiTASK " + ID() + " is not shared; it cannot be deleted later");
        // The caller still gets a routine it can start; this one ends at once. The lambda captures
        // nothing, so its frame refers to no destroyed object.
        return []() -> platform::Routine { co_return; }();
    }
    return deleteWhenFinished(std::move(self));
}

void MultiTASK::logItemNotFound(const std::string& ItemID) const {
    platform::Log::error("NOSE ENCUENTRA EL ITEM DEL TASK: " + ItemID + " en la tarea:   " + ID());
}

} // namespace KES::TASK_lib
