#pragma once
// The task registry operations over GV.TASKS.
#include "core/MultiTASK.h"
#include "core/TaskItem.h"

#include <memory>
#include <string>

namespace KES::TASK_lib {

// Stores `DT` in the first free slot (if any) and returns it; cleans when the registry nears full.
std::shared_ptr<MultiTASK> Anadir_MultiTASK(const std::shared_ptr<MultiTASK>& DT);
// Registers `DT` and adds an item "Main" about `MainIem_IdemID`.
std::shared_ptr<MultiTASK> Anadir_MultiTASK_withMain(const std::shared_ptr<MultiTASK>& DT,
                                                     const std::string& MainIem_IdemID);
// The registered multi-task with that ID in the highest slot; none for an empty ID.
std::shared_ptr<MultiTASK> Find_MultiTASK(const std::string& ID);
// Deletes the finished multi-tasks older than 2000 frames and compacts the registry.
void Delete_FINISHED_MultiTASKs();
// Moves the highest entry into the lowest free slot.
void ReOrder_MultiTASK();
// Completes, as failed with "FileUNFOUND", every pending item about `UNFOUND_ITEM_ID` in the
// unfinished registered multi-tasks.
void FileUNFOUND_CleanTASKS(const std::string& UNFOUND_ITEM_ID);

} // namespace KES::TASK_lib
