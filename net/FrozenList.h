#pragma once
// The frozen list: large package items of a request that asked for freezing, parked instead of
// processed (GV.ENLACER.FreezedUntilNeeded, counter Freezed).
#include "net/DownloadRecords.h"

#include <memory>

namespace KES::ENLACER_lib {

// Parks `Data` in the first empty or not-waiting slot and returns the new entry (Freezed + 1);
// doubles the list first (warning) when Freezed + 2 reaches its capacity. nullptr when no slot
// is free.
std::shared_ptr<ATLAS_PendienteDeProcesamiento>
Add_FreezedUntilNeeded(const std::shared_ptr<DESCARGA_EN_CURSO>& Data);
// Moves the waiting entry in the highest slot from Freezed + 20 down to 1 into the first empty
// slot below it; nothing when there is no such entry or no empty slot below it.
void Reorganizar_Cola_Freezed();

} // namespace KES::ENLACER_lib
