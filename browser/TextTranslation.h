#pragma once
// One text's numbered translations asked for under a task item of its own.
#include "core/TransHelper.h"

#include <memory>
#include <string>

namespace KES::TASK_lib {
class MultiTASK;
}

namespace KES::BROWSER_lib {

// Adds task item `id` to MT; a missing text completes it at once.
void TranslateText(TASK_lib::MultiTASK& MT, const std::string& id,
                   const std::shared_ptr<TRANS_lib::TransHelper>& text);

} // namespace KES::BROWSER_lib
