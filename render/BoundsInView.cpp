// Whether an object is on screen, and whether other structures hide it from the camera.
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/HitPick.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Mesh.h"
#include "render/ObjectBounds.h"
#include "render/RenderPacks.h"

#include <algorithm>

namespace KES::ASIGNADORES_lib {

// Projects the stored points one by one and stops at the first that lands in the rectangle, given
// as x, y, width and height. The left and lower limits count as inside and the opposite ones do
// not: with x = 0 and width 100, a point at 100 is out. Without a camera or a point list, or with
// an empty list, the answer is false.
bool AdVSB::CheckIfMorfovertexAreInFrustrum(const glm::vec4& frustrum, const platform::Camera* camera) const {
    if (!camera || !Vertex_Morphological_Bounds) return false;
    const platform::ScreenProjection projection = camera->screenProjection();
    for (const auto& p : *Vertex_Morphological_Bounds) {
        const glm::vec3 s = projection.screenPoint(p);
        if (s.x >= frustrum.x && s.x < frustrum.x + frustrum.z && s.y >= frustrum.y &&
            s.y < frustrum.y + frustrum.w)
            return true;
    }
    return false;
}

// Touches the stage lists only when the answer flips, so a call with an unchanged result costs
// just the projection. The flag is stored before the owner is looked up, first among the objects
// in play and then among those still loading.
void AdVSB::Check_If_IsInFrustrum(const glm::vec4& frustrum, const platform::Camera* camera) {
    const bool inside = CheckIfMorfovertexAreInFrustrum(frustrum, camera);
    if (inside == IsInFrustrum) return;
    IsInFrustrum = inside;
    if (!Root_ObjDat) return;
    auto& gos = Pack::STAGEs().main.GOs;
    auto self = gos.InPlay.Find(Root_ObjDat);
    if (!self) self = gos.InLoading.Find(Root_ObjDat);
    if (!self) return;
    auto& to = inside ? gos.InFrustrum : gos.OutFrustrum;
    auto& from = inside ? gos.OutFrustrum : gos.InFrustrum;
    to.Add(self);
    from.Remove(Root_ObjDat);
}

// Leaves its ray and hit in preHidden_Ray and preHidden_HIT, so each call overwrites those of the
// call before.
bool AdVSB::hitsSelf(const glm::vec3& scenePoint, const platform::Camera& camera) {
    // A ray through a vertex exactly grazes the edges of its triangles and may slip between them:
    // it is aimed a hundredth of the way toward the box centre, into the surface.
    const glm::vec3 aim = scenePoint + 0.01f * (Bounds_Center - scenePoint);
    const glm::vec3 screen = camera.worldToScreenPoint(aim);
    preHidden_Ray = camera.screenPointToRay({screen.x, screen.y});
    preHidden_HIT = HITTING_lib::buscar_hitpoint(preHidden_Ray, "BODY_ESTRUCTURES", false);
    return preHidden_HIT && !preHidden_HIT->NULL_hit && preHidden_HIT->objDat().get() == Root_ObjDat;
}

// One ray that reaches this object proves it visible; it counts as hidden only after every
// remembered and random vertex has failed. Without a camera, mesh, vertex or scene object the
// former verdict and its camera stamp stay.
void AdVSB::Calcular_IsHidden() {
    auto* camera = platform::Camera::main();
    auto filter = Root_ObjDat ? Root_ObjDat->meshFilter.lock() : nullptr;
    auto object = Root_ObjDat ? Root_ObjDat->gameObject.lock() : nullptr;
    auto renderer = Root_ObjDat ? Root_ObjDat->renderer.lock() : nullptr;
    if (!camera || !filter || !filter->mesh || filter->mesh->positions.empty() || !object) return;
    const auto& positions = filter->mesh->positions;
    const int count = static_cast<int>(positions.size());
    // The vertex is placed as the object is (its scale alone would miss any moved object).
    const glm::mat4 toScene = object->localToWorld();
    auto scenePoint = [&](int index) {
        // A remembered index may come from a larger mesh; the clamp keeps it on a vertex that
        // exists.
        return glm::vec3(
            toScene * glm::vec4(positions[static_cast<std::size_t>(std::clamp(index, 0, count - 1))], 1.0f));
    };
    preHidden = true;
    // The renderer is on while the rays are cast and gets its former state back afterwards, so the
    // test leaves visibility as it found it.
    const bool wasOn = renderer && renderer->enabled;
    if (renderer) renderer->enabled = true;
    // Vertices that were seen before are the likeliest to be seen again, so they go first, and the
    // one that succeeds moves to the front for the next call.
    for (std::size_t i = 0; i < preHidden_LastVertex.size() && preHidden; ++i)
        if (hitsSelf(scenePoint(preHidden_LastVertex[i]), *camera)) {
            preHidden = false;
            std::swap(preHidden_LastVertex[i], preHidden_LastVertex[0]);
        }
    // With 4 vertices and 10 allowed tries, 3 are made; a mesh of one vertex gets none.
    const int tries = std::min(Pack::QUALITYs().Current_AQ.IsHiddenTries, count - 1);
    for (int t = 0; t < tries && preHidden; ++t) {
        preHidden_Random = platform::Random::range(0, count);
        if (hitsSelf(scenePoint(preHidden_Random), *camera)) {
            preHidden = false;
            // Entries 0 to 8 move to places 1 to 9 and the old entry 9 drops out. The ranges
            // overlap, so the copy must run from the back.
            std::copy_backward(preHidden_LastVertex.begin(), preHidden_LastVertex.begin() + 9,
                               preHidden_LastVertex.begin() + 10);
            preHidden_LastVertex[0] = preHidden_Random;
        }
    }
    if (renderer) renderer->enabled = wasOn;
    IsHidden = preHidden;
    const auto& cam = Pack::STAGEs().main.CAMARA;
    IsHidden_LastCameraPos = cam.WorldSpaceCameraPos;
    IsHidden_LastCameraZoom = cam.CurrentOrthoSize;
}

} // namespace KES::ASIGNADORES_lib
