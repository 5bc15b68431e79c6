/*
 * Collects the faces a ray crosses by casting repeatedly, first forward from the origin and then
 * backward from the far end, into one shared list. The list is sorted by distance, each record is
 * judged for cuts, attenuation and visibility, and the first one that is uncut and drawn becomes
 * the answer. All steps communicate through the single working state, so the order reset, walks,
 * sort, judge, choose must be kept. Attenuation is enforced only on the chosen record, after its
 * point may have moved.
 */
#include "interaction/HitPick.h"

#include "core/GV_packs.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/HitCast.h"
#include "interaction/HitGeometry.h"
#include "interaction/HitValidators.h"
#include "platform/gfx/Renderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "render/ObjectMaterial.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KES::HITTING_lib {

namespace {

// Each cast starts this far past the previous hit, because starting on the face itself could meet
// it again and use up the budget.
constexpr float kStep = 0.01f;
const std::string kNoDirection;

bool isZero(const glm::vec3& p) {
    return glm::dot(p, p) < 1e-10f;
}
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Casts from `start` (nudged along the walk) until a miss, the zero point, the cast budget or
// a full list; appends what it meets.
void walk(glm::vec3 start, const glm::vec3& D, const glm::vec3& U, HitFaceView direccion,
          std::string_view layer, int N) {
    PickWorkingState& s = Working();
    const float sign = direccion == HitFaceView::forward ? 1.0f : -1.0f;
    s.intentos = 0;
    glm::vec3 p = start;
    // The attempt count restarts for each walk, but the list is shared: with N = 10 and 4 forward
    // hits, the backward walk can record at most 6. A miss leaves the zero point in p, which ends
    // the loop.
    while (s.intentos < N && !isZero(p) && static_cast<int>(s.Array_de_Hits_NEW.size()) < N) {
        ++s.intentos;
        platform::Ray& ray = direccion == HitFaceView::forward ? s.nuevo_rayo : s.nuevo_rayo_backward;
        // The nudge uses the unit vector U, so its size does not depend on the length of D.
        ray = {p + sign * kStep * U, sign * D};
        s.nuevo_hit = probar_a_hitear(ray, layer);
        if (!isZero(s.nuevo_hit.point)) {
            HitPointPtr record = RecordOf(s.nuevo_hit, direccion, s.Array_de_Hits_NEW);
            if (direccion == HitFaceView::forward) {
                record->ForwardCount = s.ForwardCount++;
                // This index refers to recording order, which the later sort does not preserve.
                s.Array_de_Hits_LAST_FORWARD = static_cast<int>(s.Array_de_Hits_NEW.size());
            } else {
                // Backward records carry the final forward total, since the forward walk has
                // already finished.
                record->ForwardCount = s.ForwardCount;
                record->BackwardCount = s.BackwardCount++;
            }
            s.Array_de_Hits_NEW.push_back(std::move(record));
            s.Array_de_Hits_BUILTIN_counter = static_cast<int>(s.Array_de_Hits_NEW.size());
        }
        p = s.nuevo_hit.point;
    }
}

// Replaces the whole state, dropping its references to the previous records; callers still holding
// a result keep it alive themselves.
void reset() {
    Working() = PickWorkingState{};
}

} // namespace

// A stable sort: the order adjacent swaps of strictly nearer records give, in n log n (the
// backward walk records its hits farthest first). Each record's distance is found once.
void SortHitsByDistance(std::vector<HitPointPtr>& list, const glm::vec3& O) {
    PickWorkingState& s = Working();
    struct Keyed {
        float distance;
        HitPointPtr record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (HitPointPtr& record : list)
        keyed.push_back({glm::distance(record->RaycastHit.point, O), std::move(record)});
    // Forward hits at 2 and 5 followed by backward hits at 6 and 3 come out as 2, 3, 5, 6.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].record);
    // The last pair the sort compared, as a run of swaps would leave them.
    if (keyed.size() >= 2)
        s.distanceA = keyed[keyed.size() - 2].distance, s.distanceB = keyed.back().distance;
}

namespace {

// Only one cut is tested, the plane before the sphere. The cut validators also fail a structure
// that is not drawn, so with a cut active such a record is marked as cut. With no cut active
// isCutted stays false and visibility alone decides.
void judge(ATLAS_HitPoint& record) {
    const auto OD = record.objDat();
    const glm::vec3& point = record.RaycastHit.point;
    if (OD && OD->AdP.Get_PlanoActivo())
        record.isCutted = !validar_altura_de_plano_del_hit(point, nullptr, kNoDirection, OD.get());
    else if (OD && OD->AdE.Get_BisturiActivo())
        record.isCutted = !validar_elipse_del_bisturi_del_hit(point, nullptr, kNoDirection, OD.get());
    record.isAtenuated =
        !validar_atenuacion_del_hit(point, nullptr, kNoDirection, record.ATLAS_ObjDataKeeper.get());
    const platform::Renderer* renderer = ASIGNADORES_lib::RendererOf(OD.get());
    record.isVisibleOnScreen = renderer && renderer->enabled;
}

HitPointPtr choose(const glm::vec3& O, const glm::vec3& D, bool SearchSecondPoint) {
    const auto& list = Working().Array_de_Hits_NEW;
    for (size_t i = 0; i < list.size(); ++i) {
        const HitPointPtr& record = list[i];
        if (record->isCutted || !record->isVisibleOnScreen) continue;
        // Only a backward hit is moved onto the cut, and the record is changed in place. Only a
        // forward hit gets a second one: the next record in distance order, whatever its own
        // judgement.
        if (record->direccion == HitFaceView::backward)
            record->RaycastHit.point =
                AcercarBackwardPoint(record->RaycastHit.point, D, O, record->ATLAS_ObjDataKeeper.get());
        else if (SearchSecondPoint)
            record->Second_HIT = i + 1 < list.size() ? list[i + 1] : nullptr;
        return record;
    }
    return EmptyHit();
}

} // namespace

// The reference stays valid across picks, because a reset assigns into this object instead of
// replacing it.
PickWorkingState& Working() {
    static PickWorkingState state;
    return state;
}

HitPointPtr buscar_hitpoint(const platform::Ray& rayo, std::string_view Layer_Mask_name,
                            bool SearchSecondPoint) {
    reset();
    PickWorkingState& s = Working();
    const glm::vec3 O = rayo.origin, D = rayo.direction;
    if (!finite(O) || !finite(D) || !(glm::length(D) > 0.0f)) return s.HIT = EmptyHit();
    const glm::vec3 U = glm::normalize(D);
    const int N = static_cast<int>(Pack::RAYCAST().intentos_maximos_de_raycast);
    s.Array_de_Hits_NEW.reserve(N > 0 ? static_cast<size_t>(N) : 0);
    // Nothing moves between the casts of the two walks.
    const platform::PhysicsWorld::SteadyCasts steady(platform::PhysicsWorld::current());

    walk(O, D, U, HitFaceView::forward, "BODY_ESTRUCTURES", N);
    walk(O + U * Pack::RAYCAST().distancia_maxima_de_raycast, D, U, HitFaceView::backward, Layer_Mask_name,
         N);
    SortHitsByDistance(s.Array_de_Hits_NEW, O);
    for (const HitPointPtr& record : s.Array_de_Hits_NEW)
        judge(*record);

    s.HIT = choose(O, D, SearchSecondPoint);
    // Tested again because choose may have moved the point since it was judged. A failure empties
    // the whole pick; no farther record is tried.
    if (s.HIT->RaycastHit.object &&
        !validar_atenuacion_del_hit(s.HIT->RaycastHit.point, nullptr, kNoDirection,
                                    s.HIT->ATLAS_ObjDataKeeper.get()))
        s.HIT = EmptyHit();
    if (isZero(s.HIT->RaycastHit.point)) s.HIT = EmptyHit();
    // Set after the replacements above, so an empty answer also reports how many hits were
    // recorded. Each empty hit is a new object, so this write cannot reach an earlier result.
    s.HIT->totalhits = static_cast<int>(s.Array_de_Hits_NEW.size());
    s.ODK = s.HIT->ATLAS_ObjDataKeeper;
    return s.HIT;
}

} // namespace KES::HITTING_lib
