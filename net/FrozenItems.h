#pragma once
// Taking a parked (frozen) package item back when its item is asked for again.
#include <string>

namespace KES::ENLACER_lib {

// When the frozen list parks an item with this id, takes it out (Freezed - 1) and hands it to
// reply processing at once; true then. False when no parked entry holds the id. Never fails.
bool ProcesarFreezed(const std::string& itemId);

} // namespace KES::ENLACER_lib
