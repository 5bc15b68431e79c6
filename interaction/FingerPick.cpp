/*
 * Finds what lies under a touch by casting a centre ray and rings of four around it, then choosing
 * one sample. Each pass runs in a fixed order: the centre pick sets how many slots are used,
 * castRings fills them, ScoreFingerPartners adds up agreement, and ChooseFingerSample reads those
 * scores. The scores and the isSomeHitBackward mark are written into the shared samples
 * themselves. The public pick repeats the pass around the screen point of the previous result.
 */
#include "interaction/FingerPick.h"

#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/HitPick.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

#include <vector>

namespace KES::HITTING_lib {

namespace {

using Slots = FingerSlots;

// The screen offsets of a ring's four samples, in slot order.
constexpr glm::vec2 kRingOffsets[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

bool holds(const HitPointPtr& sample) {
    return sample && !sample->NULL_hit;
}
bool backward(const HitPointPtr& sample) {
    return holds(sample) && sample->direccion == HitFaceView::backward;
}

float focusOf(const ATLAS_HitPoint& sample) {
    const auto OD = sample.objDat();
    return OD && OD->informacion ? OD->informacion->FocusLevel : 0.0f;
}

bool sameStructure(const ATLAS_HitPoint& a, const ATLAS_HitPoint& b) {
    const auto* keeper = a.ATLAS_ObjDataKeeper.get();
    return keeper && keeper == b.ATLAS_ObjDataKeeper.get();
}

bool insideViewport(const platform::Camera& camera, glm::vec2 ScreenPos) {
    const glm::vec2 p(ScreenPos.x / static_cast<float>(platform::Screen::width()),
                      ScreenPos.y / static_cast<float>(platform::Screen::height()));
    const platform::ViewportRect& r = camera.rect;
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

HitPointPtr pickAt(const platform::Camera& camera, glm::vec2 screen, std::string_view layer, bool second) {
    return buscar_hitpoint(camera.screenPointToRay(screen), layer, second);
}

void castRings(Slots& slots, int count, const platform::Camera& camera, glm::vec2 ScreenPos, float s,
               std::string_view layer) {
    if (count < 2) return;
    for (int k = 0; k == 0 || 4 * k + 1 < count; ++k)
        for (int q = 0; q < 4; ++q) {
            const glm::vec2 offset = kRingOffsets[q] * (2.0f * s * static_cast<float>(k + 1));
            slots[static_cast<size_t>(4 * k + 1 + q)] = pickAt(camera, ScreenPos + offset, layer, false);
        }
}

} // namespace

// Visited downward, so the later slots' scores already hold their own partners when read.
void ScoreFingerPartners(Slots& slots, int count) {
    for (int i = count; i >= 0; --i) {
        const HitPointPtr& sample = slots[static_cast<size_t>(i)];
        if (!holds(sample)) continue;
        // Rings hold four slots, so 4 apart is the same corner one ring away and 8 is two rings
        // away; the centre, slot 0, lines up with slots 4 and 8.
        for (const int j : {i - 8, i - 4, i + 4, i + 8}) {
            if (j < 0 || (j > i && j >= count)) continue;
            const HitPointPtr& other = slots[static_cast<size_t>(j)];
            if (holds(other) && sameStructure(*sample, *other)) sample->partner_score += other->partner_score;
        }
    }
}

namespace {

// The centre is only a fallback here: any ring sample below count comes before it, though the
// centre still adds to the partner scores.
HitPointPtr startingChoice(const Slots& slots, int count) {
    for (int j = 1; j < count; ++j)
        if (holds(slots[static_cast<size_t>(j)])) return slots[static_cast<size_t>(j)];
    return slots[0];
}

HitPointPtr breakTies(const Slots& slots, int count, HitPointPtr b) {
    for (int j = 1; j < count; ++j) {
        const HitPointPtr& sample = slots[static_cast<size_t>(j)];
        if (!holds(sample)) continue;
        const float focus = focusOf(*sample), chosen = focusOf(*b);
        // Focus is compared first: a sample at focus 2 replaces one at 1 whatever the scores. At
        // equal focus a backward sample beats a forward one, and after that the larger partner
        // score wins, even for a forward sample over a backward one.
        if (focus > chosen)
            b = sample;
        else if (focus == chosen && backward(sample) && b->direccion == HitFaceView::forward)
            b = sample;
        else if (focus == chosen && sample->partner_score > b->partner_score)
            b = sample;
        if (backward(sample)) b->isSomeHitBackward = true;
    }
    // Repeated on the final choice and from slot 0, because b may have changed since a mark was
    // set and the loop above skips the centre.
    for (int j = 0; j < count; ++j)
        if (backward(slots[static_cast<size_t>(j)])) b->isSomeHitBackward = true;
    return b;
}

} // namespace

HitPointPtr ChooseFingerSample(const Slots& slots, int count) {
    if (count < 2) return slots[0] ? slots[0] : EmptyHit();
    HitPointPtr b = startingChoice(slots, count);
    return breakTies(slots, count, b ? b : EmptyHit());
}

namespace {

glm::vec2 screenOf(const platform::Camera& camera, const ATLAS_HitPoint& hit) {
    return glm::vec2(camera.worldToScreenPoint(hit.RaycastHit.point));
}

} // namespace

HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name, bool SearchSecondPoint) {
    return buscar_HitPointOverFinger(Layer_Mask_name, SearchSecondPoint, Pack::MOUSE().current_Screen);
}

HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name, bool SearchSecondPoint,
                                      glm::vec2 ScreenPos) {
    const int R = Pack::RAYCAST().FingerRadiusHelper;
    HitPointPtr hit = buscar_HitPointOverFinger_SUB(Layer_Mask_name, SearchSecondPoint, ScreenPos, R, 1.0f);
    // With a FingerRadiusHelper of 16 the first ring lies 2, 1 and then 0.5 pixels off on each
    // axis over the three passes.
    for (const float K : {2.0f, 4.0f}) {
        const platform::Camera* camera = platform::Camera::main();
        if (hit->NULL_hit || !camera) return hit->NULL_hit ? hit : EmptyHit();
        hit =
            buscar_HitPointOverFinger_SUB(Layer_Mask_name, SearchSecondPoint, screenOf(*camera, *hit), R, K);
    }
    return hit;
}

HitPointPtr buscar_HitPointOverFinger_SUB(std::string_view Layer_Mask_name, bool SearchSecondPoint,
                                          glm::vec2 ScreenPos, int MaxRadius, float RadiusK) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera || !insideViewport(*camera, ScreenPos)) return EmptyHit();
    const float s = static_cast<float>(MaxRadius) * 0.0625f / RadiusK;

    HitPointPtr centre = pickAt(*camera, ScreenPos, Layer_Mask_name, false);
    int count = MaxRadius > 0 ? MaxRadius : 0;
    // Keeps the centre's hits times count at 200 or less: 30 hits with count 16 give 480, then
    // 240, then 120 at count 4. A count of 0 ends the loop and leaves the centre alone.
    while (centre->totalhits * count > 200)
        count /= 2;
    // The last ring is cast whole and can pass count: count 6 fills slots up to 8, hence the three
    // spare slots.
    Slots slots(static_cast<size_t>(count + 3));
    slots[0] = centre;
    castRings(slots, count, *camera, ScreenPos, s, Layer_Mask_name);

    ScoreFingerPartners(slots, count);
    HitPointPtr choice = ChooseFingerSample(slots, count);

    // The samples were picked without a second point, so the chosen spot is picked again just for
    // it.
    if (SearchSecondPoint && !choice->NULL_hit)
        choice->Second_HIT = pickAt(*camera, screenOf(*camera, *choice), Layer_Mask_name, true)->Second_HIT;
    return choice;
}

} // namespace KES::HITTING_lib
