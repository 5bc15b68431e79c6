/*
 * Searches the frozen list for one item and moves its data on to reply processing.
 */
#include "net/FrozenItems.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/DownloadQueue.h"

namespace KES::ENLACER_lib {

bool ProcesarFreezed(const std::string& itemId) {
    auto& net = Pack::ENLACER();
    if (net.Freezed <= 0 || itemId.empty()) return false;
    for (auto& slot : net.FreezedUntilNeeded) {
        if (!slot || !slot->esperando || !slot->Data || !slot->Data->DP || slot->Data->DP->Key() != itemId)
            continue;
        // Slot and counter are settled before the hand-over, because processing runs inside that
        // call and may use the same list.
        const auto data = slot->Data;
        slot.reset();
        --net.Freezed;
        Add_Procesamientos_Pendiente(data);
        return true;
    }
    return false;
}

} // namespace KES::ENLACER_lib
