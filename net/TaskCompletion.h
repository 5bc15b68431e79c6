#pragma once
// Completing a task item from the network layer.
#include "core/TaskItem.h"

#include <memory>
#include <string>

namespace KES::ENLACER_lib {

// Sets `error` and `server_msg` on `TI` and marks it ready, so that its job and the items
// waiting on it see the failure. Nothing for an empty item.
void FailTask(const std::shared_ptr<TASK_lib::TASK_ITEM>& TI, const std::string& message);
// Completes `waiting` with the result of the finished item `done`, as a waiting item would be
// completed when `done` finishes. Nothing when either is empty.
void CompleteLike(const std::shared_ptr<TASK_lib::TASK_ITEM>& waiting, const TASK_lib::TASK_ITEM& done);

} // namespace KES::ENLACER_lib
