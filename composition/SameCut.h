#pragma once
// Whether the cut objects of a list share one plane cut: true only when the first cut object has
// a plane cut, every plane cut has the same normal values, every sphere cut is centred at zero,
// and at least half of the objects are cut.
#include "core/ObjDatArray.h"

#include <glm/glm.hpp>

namespace KES::ENVIRONMENT_lib {

// On true `formula` receives the shared plane; the flag is set to the result.
bool Check_MismoCORTEparaTODAS(bool& MismoCORTEparaTODAS, glm::vec4& formula,
                               GV_packs::ObjDatArray& ObjDat_Array);

} // namespace KES::ENVIRONMENT_lib
