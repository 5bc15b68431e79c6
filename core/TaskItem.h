#pragma once
// One tracked step of a job: completed once by whoever finishes the work, and passing its result
// on to the items that wait on it.
#include "core/AtlasObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::TASK_lib {

class MultiTASK;

class TASK_ITEM : public ATLAS_OBJECT, public std::enable_shared_from_this<TASK_ITEM> {
  public:
    explicit TASK_ITEM(const std::string& ID);
    TASK_ITEM(const std::string& ID, const std::string& ITEM_ID);

    std::string ITEM_ID;
    bool ready = false;
    float percent = 0;
    bool error = false;
    std::string server_msg;
    std::string resource_id;
    std::shared_ptr<ATLAS_OBJECT> atlas_object;
    // The multi-task this item was added to. Held weakly: the multi-task owns its items, and a
    // strong link back would keep both alive for ever.
    std::weak_ptr<MultiTASK> rootTASK;
    std::vector<std::shared_ptr<TASK_ITEM>> WaitingTASKs;

    void init(const std::string& ID, const std::string& ITEM_ID);

    // Marks the item ready in its multi-task, then completes its waiting items with
    // "[ERROR HEREDADO DE LA TAREA " + ID + " ]" + server_msg and this item's error flag.
    // An item never added to a multi-task is left as it is. Returns the item.
    std::shared_ptr<TASK_ITEM> Set_ITEM_Ready();
    // Gives each waiting item this item's object, `error` and the message, then completes it.
    void CleanWaitingTASKS(bool error, const std::string& MsgForWaitingTASKs);
    void Add_WaitingTask(const std::shared_ptr<TASK_ITEM>& WT);
    // Whether this item, or an item that waits on it however indirectly, stands for `itemId`.
    bool ChainHolds(const std::string& itemId) const;
    // "MultiTASK," + the multi-task's ID + "," + the item's ID.
    std::string StringPath() const;

  private:
    friend class MultiTASK;
    // Set once the item has been added to a multi-task; tells a multi-task that is gone from one
    // that never was.
    bool hasRoot_ = false;
    bool passingOn_ = false;
};

} // namespace KES::TASK_lib
