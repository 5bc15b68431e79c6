#include "core/TaskItem.h"

#include "core/MultiTASK.h"
#include "platform/base/Log.h"

#include <unordered_set>

namespace KES::TASK_lib {

TASK_ITEM::TASK_ITEM(const std::string& ID) : TASK_ITEM(ID, "") {}

TASK_ITEM::TASK_ITEM(const std::string& ID, const std::string& ITEM_ID) {
    type = AtlasType::TASK_ITEM;
    init(ID, ITEM_ID);
}

void TASK_ITEM::init(const std::string& ID, const std::string& ITEM_ID) {
    SetID(ID);
    this->ITEM_ID = ITEM_ID;
    WaitingTASKs.clear();
}

std::shared_ptr<TASK_ITEM> TASK_ITEM::Set_ITEM_Ready() {
    std::shared_ptr<TASK_ITEM> self = weak_from_this().lock();
    const std::shared_ptr<MultiTASK> root = rootTASK.lock();
    if (!root && !hasRoot_) {
        return self;
    }
    if (root) {
        root->markReady(*this);
    } else {
        // Its multi-task is gone and nobody can read its counts; the item itself still completes.
        ready = true;
        percent = 1;
    }
    // The message is made only for items that wait (or to report a waiting cycle).
    if (!WaitingTASKs.empty() || passingOn_)
        CleanWaitingTASKS(error, "[ERROR HEREDADO DE LA TAREA " + ID() + " ]" + server_msg);
    return self;
}

void TASK_ITEM::CleanWaitingTASKS(bool error, const std::string& MsgForWaitingTASKs) {
    if (passingOn_) {
        // Only a waiting cycle gets here; going on would never end.
        platform::Log::error("TASK_ITEM " + ID() +
                             " waits on itself; its waiting items are left as they are");
        return;
    }
    passingOn_ = true;
    // By index: a completion may attach further waiting items to this one.
    for (std::size_t i = 0; i < WaitingTASKs.size(); ++i) {
        const std::shared_ptr<TASK_ITEM> waiting = WaitingTASKs[i];
        if (IsFreeSlot(waiting)) {
            break;
        }
        waiting->atlas_object = atlas_object;
        waiting->error = error;
        waiting->server_msg = MsgForWaitingTASKs;
        waiting->Set_ITEM_Ready();
    }
    passingOn_ = false;
}

void TASK_ITEM::Add_WaitingTask(const std::shared_ptr<TASK_ITEM>& WT) {
    WaitingTASKs.push_back(WT);
}

bool TASK_ITEM::ChainHolds(const std::string& itemId) const {
    // Waiting items may form a cycle: each is visited once.
    std::vector<const TASK_ITEM*> toVisit{this};
    std::unordered_set<const TASK_ITEM*> seen{this};
    while (!toVisit.empty()) {
        const TASK_ITEM* item = toVisit.back();
        toVisit.pop_back();
        if (item->ITEM_ID == itemId) return true;
        for (const auto& waiting : item->WaitingTASKs)
            if (waiting && seen.insert(waiting.get()).second) toVisit.push_back(waiting.get());
    }
    return false;
}

std::string TASK_ITEM::StringPath() const {
    const std::shared_ptr<MultiTASK> root = rootTASK.lock();
    return "MultiTASK," + (root ? root->ID() : std::string()) + "," + ID();
}

} // namespace KES::TASK_lib
