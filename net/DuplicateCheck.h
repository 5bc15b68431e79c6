#pragma once
// The duplicate check: a second request for a resource already on its way waits for the first.
#include "core/TaskItem.h"
#include "net/ResourceInf.h"

#include <memory>

namespace KES::ENLACER_lib {

// Whether the item of `RI` is pending (alone or in a package), in transfer or waiting for
// processing. At each table's first match `TI` is attached to the task that the match will
// complete; when that task is already complete, `TI` is completed at once with its result.
// Logs (never stops on) an empty item id and a task item that does not fit `RI`. The caller
// queues nothing when it returns true.
bool Comprobar_Si_se_esta_descargando_actualmente(const ResourceInf& RI,
                                                  const std::shared_ptr<TASK_lib::TASK_ITEM>& TI);
// The probe form: checks with a ready task item of its own (id and item id `RI.ITEM_ID`).
bool Comprobar_Si_se_esta_descargando_actualmente(const ResourceInf& RI);

} // namespace KES::ENLACER_lib
