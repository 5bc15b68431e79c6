#pragma once
// The multi-hit pick: every intersection of a ray with the structures, walking forward from the
// ray origin and backward from its far end (the backward walk meets the inside faces that show
// where a structure is cut open); each judged for cuts and visibility; the nearest survivor
// wins. Main thread only, not re-entrant: the working state is the library's own and every pick
// resets it first.
#include "interaction/HitPoint.h"
#include "platform/gfx/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <string_view>
#include <vector>

namespace KES::HITTING_lib {

struct PickWorkingState {
    std::vector<HitPointPtr> Array_de_Hits_NEW;
    int Array_de_Hits_BUILTIN_counter = 0;
    int Array_de_Hits_LAST_FORWARD = -1;
    int intentos = 0;
    int ForwardCount = 0;
    int BackwardCount = 0;
    platform::RaycastHit nuevo_hit;
    platform::Ray nuevo_rayo;
    platform::Ray nuevo_rayo_backward;
    platform::Ref<KES::ATLAS_ObjDataKeeper> ODK;
    HitPointPtr HIT;
    float distanceA = 0;
    float distanceB = 0;
    bool hit_valido_forward = true;
    bool hit_valido_backward = true;
    bool hit_en_plano_vacio_backward = true;
};

// The state of the last pick (nothing outside the library relies on it).
PickWorkingState& Working();

// Nearest to O first; a pair swaps only when the later record is strictly nearer, so records at
// equal distances keep the order they were recorded in.
void SortHitsByDistance(std::vector<HitPointPtr>& list, const glm::vec3& O);

// The chosen intersection along the ray, or the empty hit; totalhits counts every intersection
// recorded. The forward walk always casts on "BODY_ESTRUCTURES", the backward walk on the named
// layer. A ray with a non-finite or zero direction, or a non-finite origin, gives the empty
// hit without a cast.
HitPointPtr buscar_hitpoint(const platform::Ray& rayo, std::string_view Layer_Mask_name,
                            bool SearchSecondPoint);

} // namespace KES::HITTING_lib
