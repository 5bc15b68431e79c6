#pragma once
// One ray cast of the pick, and the record made from what it met.
#include "interaction/HitPoint.h"
#include "platform/gfx/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <string_view>
#include <vector>

namespace KES::HITTING_lib {

// Casts on the named layer for the current distancia_maxima_de_raycast; an all-zero hit when
// nothing is met (or the layer is unknown).
platform::RaycastHit probar_a_hitear(const platform::Ray& rayo, std::string_view Layer_Mask_name);

// A real hit record: the engine hit with the hit object's keeper and information component.
HitPointPtr RecordOf(const platform::RaycastHit& hit, HitFaceView direccion);
// The same, taking the keeper and information component from a record of `earlier` on the same
// object when there is one (the walks of one pick, between which no component comes or goes).
HitPointPtr RecordOf(const platform::RaycastHit& hit, HitFaceView direccion,
                     const std::vector<HitPointPtr>& earlier);

} // namespace KES::HITTING_lib
