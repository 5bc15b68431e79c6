#pragma once
// Memory upkeep and the growth of the system's slot arrays.
#include <cstdint>
#include <string>
#include <vector>

namespace KES::MEM_lib {

// Memory total in bytes at the last DebugDeltaRam.
extern int64_t PreMEM;

// Doubles the array (an empty one gets one slot); old entries keep their slots, new ones are empty.
template <class T> void Grow_Builtin(std::vector<T>& array) {
    array.resize(array.empty() ? 1 : array.size() * 2);
}
// Adds `Quantity` empty slots.
template <class T> void Grow_Builtin(std::vector<T>& array, std::size_t Quantity) {
    array.resize(array.size() + Quantity);
}

// Logs, unloads unreferenced assets, collects memory, and clears the release request.
void FreeGC_and_Assets();
// The idle release: drawn on one frame in 2000, and only while nothing is transferred,
// processed or touched; ten such draws in a row (or a composition load) release memory.
void Evaluar_FreeRAM();
// Logs `InitialMSG` with the change of the memory total since the previous call.
void DebugDeltaRam(const std::string& InitialMSG);

} // namespace KES::MEM_lib
