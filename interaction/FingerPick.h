#pragma once
// The pick under a fingertip: a small pattern of rays around the touched point, samples of one
// structure voting for each other, a higher focus level preferred, and three passes each
// re-centred on the last result with a finer pattern. Every sample is a multi-hit pick.
#include "interaction/HitPoint.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace KES::HITTING_lib {

// At the pointer's current screen position.
HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name, bool SearchSecondPoint);
// Three passes at ScreenPos (pixels, origin bottom left); an empty pass ends them with the
// empty hit.
HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name, bool SearchSecondPoint,
                                      glm::vec2 ScreenPos);
// One pass with the ring step MaxRadius * 0.0625 / RadiusK pixels.
HitPointPtr buscar_HitPointOverFinger_SUB(std::string_view Layer_Mask_name, bool SearchSecondPoint,
                                          glm::vec2 ScreenPos, int MaxRadius, float RadiusK);

// The steps of one pass on its sample slots (slot 0 the centre, ring k in slots 4k + 1 to
// 4k + 4). A slot without a sample (null) or with the empty hit takes part nowhere.
using FingerSlots = std::vector<HitPointPtr>;
// Each sample gains the current scores of the samples of its structure 8 and 4 slots before it
// and 4 and 8 slots after it (below count), visited from slot count down to 0.
void ScoreFingerPartners(FingerSlots& slots, int count);
// The first sample of slots 1 to count - 1 (else the centre), then the focus level, backward
// over forward and partner-score tie-breaks over those slots; marks isSomeHitBackward.
HitPointPtr ChooseFingerSample(const FingerSlots& slots, int count);

} // namespace KES::HITTING_lib
