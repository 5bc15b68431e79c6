#pragma once
// The task registry: multi-task slots packed at the front.
#include "core/MultiTASK.h"

#include <memory>
#include <vector>

namespace KES {
namespace GV_packs {

struct TASKS {
    static constexpr int kSlots = 500;
    std::vector<std::shared_ptr<TASK_lib::MultiTASK>> MultiTASKS =
        std::vector<std::shared_ptr<TASK_lib::MultiTASK>>(kSlots);
    // Raised at every registration, lowered at every compaction; bounds the searches.
    int MultiTASKS_index = 0;
    // Task items added to any multi-task so far; makes item ids unique across structures.
    int subTASKcount = 0;
};

} // namespace GV_packs
} // namespace KES
