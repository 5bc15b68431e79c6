#pragma once
// The request-type table: one row per server operation that can be sent.
#include "core/ComunicatingType.h"

#include <memory>
#include <vector>

namespace KES::ENLACER_lib {

inline constexpr std::size_t kComunicationTypeSlots = 100;

// A new table of 100 slots: the rows in their fixed order from slot 0 without a gap, the rest
// empty (the lookup stops at the first empty slot). Never fails.
std::vector<std::shared_ptr<ComunicatingType>> CreateComunicationTypes();

} // namespace KES::ENLACER_lib
