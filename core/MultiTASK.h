#pragma once
// A named group of task items; a job polls its `percent` until it reaches 1.
#include "core/AtlasObject.h"
#include "core/TaskItem.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::TASK_lib {

class MultiTASK : public ATLAS_OBJECT, public std::enable_shared_from_this<MultiTASK> {
  public:
    // An empty ID becomes a generated unique one.
    explicit MultiTASK(const std::string& ID);

    // Items packed at the front in the order added.
    std::vector<std::shared_ptr<TASK_ITEM>> tasks;
    float Count = 0;
    float Count_Ready = 0;
    // Count_Ready / Count; 0 while there are no items.
    float percent = 0;
    int FrameCreated = 0;

    std::shared_ptr<TASK_ITEM> Add_ITEM(const std::shared_ptr<TASK_ITEM>& DT_Item);
    // Counts `TI` once and marks it ready; waiting items are not touched.
    std::shared_ptr<TASK_ITEM> Set_ITEM_Ready(const std::shared_ptr<TASK_ITEM>& TI);
    // The first not-yet-ready item with that ID; logs an error when there is none.
    std::shared_ptr<TASK_ITEM> Set_ITEM_Ready(const std::string& ItemID);
    void Set_ITEM_Percent(const std::string& ItemID, float percent);
    std::shared_ptr<TASK_ITEM> Find_ITEM(const std::string& ItemID);
    bool Check_ITEM(const std::string& ID) const;
    // The first item whose ID is "Main".
    std::shared_ptr<TASK_ITEM> main() const;
    std::shared_ptr<TASK_ITEM> first() const;
    void RefreshPercent();
    // One message line per item that is not ready yet.
    void Log() const;
    // Gives a new generated ID, drops the items, zeroes the counts and sets NULL_.
    void Delete();
    // Start on a host component: after 20 s of frame time, deletes the multi-task if its percent is 1.
    platform::Routine DeleteAfterInactive5min();

  private:
    friend class TASK_ITEM;
    void markReady(TASK_ITEM& TI);
    void logItemNotFound(const std::string& ItemID) const;

    std::size_t nextFree_ = 0; // where the search for a free slot starts
};

} // namespace KES::TASK_lib
