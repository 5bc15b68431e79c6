/*
 * Both functions write the outcome into the item before they call Set_ITEM_Ready, so whatever
 * reacts to readiness already finds the error flag and the message in place.
 */
#include "net/TaskCompletion.h"

namespace KES::ENLACER_lib {

void FailTask(const std::shared_ptr<TASK_lib::TASK_ITEM>& TI, const std::string& message) {
    if (!TI) return;
    TI->error = true;
    TI->server_msg = message;
    TI->Set_ITEM_Ready();
}

void CompleteLike(const std::shared_ptr<TASK_lib::TASK_ITEM>& waiting, const TASK_lib::TASK_ITEM& done) {
    if (!waiting) return;
    waiting->atlas_object = done.atlas_object;
    waiting->error = done.error;
    waiting->server_msg = "[ERROR HEREDADO DE LA TAREA " + done.ID() + " ]" + done.server_msg;
    waiting->Set_ITEM_Ready();
}

} // namespace KES::ENLACER_lib
