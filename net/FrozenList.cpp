/*
 * Parks entries in a list of reusable slots and closes the gaps left by those taken out. Freezed
 * counts the parked entries, and moving one to another slot leaves it unchanged.
 */
#include "net/FrozenList.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {

std::shared_ptr<ATLAS_PendienteDeProcesamiento>
Add_FreezedUntilNeeded(const std::shared_ptr<DESCARGA_EN_CURSO>& Data) {
    auto& net = Pack::ENLACER();
    auto& list = net.FreezedUntilNeeded;
    // With 10 slots the list grows to 20 once 8 entries are parked, before a slot is sought.
    if (static_cast<std::size_t>(net.Freezed) + 2 >= list.size()) {
        platform::Log::warning(" FreezedUntilNeeded lleno al 90%");
        list.resize(list.size() * 2);
    }
    for (auto& slot : list) {
        if (slot && slot->esperando) continue;
        slot = std::make_shared<ATLAS_PendienteDeProcesamiento>(Data);
        slot->esperando = true;
        ++net.Freezed;
        return slot;
    }
    return nullptr;
}

void Reorganizar_Cola_Freezed() {
    auto& net = Pack::ENLACER();
    auto& list = net.FreezedUntilNeeded;
    const auto waiting = [&](std::size_t i) { return i < list.size() && list[i] && list[i]->esperando; };
    // Gaps can leave entries in slots above the count, hence the margin of 20; waiting() checks
    // the bounds, as the start may lie past the end of the list.
    for (std::size_t from = static_cast<std::size_t>(net.Freezed) + 20; from >= 1; --from) {
        if (!waiting(from)) continue;
        for (std::size_t to = 0; to < from; ++to) {
            // Only a null slot will do here, while parking also reuses one that no longer waits.
            if (list[to]) continue;
            list[to] = std::move(list[from]);
            list[from].reset();
            // One entry is moved per call, so closing several gaps takes several calls.
            return;
        }
        return;
    }
}

} // namespace KES::ENLACER_lib
