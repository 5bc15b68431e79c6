// The bound samples of a scene object and the test whether any of them is seen.
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Mesh.h"
#include "render/Asignadores.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KES::ASIGNADORES_lib {

namespace {

BoundPoints BoxPoints(const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& toWorld) {
    auto points = std::make_shared<std::vector<glm::vec3>>();
    const glm::vec3 c = (lo + hi) * 0.5f;
    for (int i = 0; i < 8; ++i)
        points->push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    for (int axis = 0; axis < 3; ++axis)
        for (const float end : {lo[axis], hi[axis]}) {
            glm::vec3 p = c;
            p[axis] = end;
            points->push_back(p);
        }
    for (auto& p : *points)
        p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
    return points;
}

BoundPoints SpherePoints(const glm::vec3& centre, float radius) {
    auto points = std::make_shared<std::vector<glm::vec3>>();
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 d(0.0f);
            d[axis] = sign * radius;
            points->push_back(centre + d);
        }
    const float k = radius / std::sqrt(3.0f);
    for (int i = 0; i < 8; ++i)
        points->push_back(centre + glm::vec3(i & 1 ? k : -k, i & 2 ? k : -k, i & 4 ? k : -k));
    return points;
}

} // namespace

void AdVSB::Calcular_Vertex_Spherical_Bounds() {
    if (!Root_ObjDat) return;
    auto filter = Root_ObjDat->meshFilter.lock();
    auto object = Root_ObjDat->gameObject.lock();
    if (!filter || !filter->mesh || !object || filter->mesh->positions.empty()) return;
    const auto local = filter->mesh->bounds();
    const glm::mat4 toWorld = object->localToWorld();
    Vertex_Cubical_Bounds = BoxPoints(local.min(), local.max(), toWorld);
    platform::Bounds world =
        platform::Bounds::fromMinMax((*Vertex_Cubical_Bounds)[0], (*Vertex_Cubical_Bounds)[0]);
    for (const auto& p : *Vertex_Cubical_Bounds)
        world.encapsulate(p);
    Spherical_Bounds = world;
    Maximun_Bound_Side = std::max({world.size.x, world.size.y, world.size.z});
    Vertex_Sferical_Bounds = SpherePoints(world.center, glm::length(world.extents()));
    listo_para_calcular_bounds = false;
}

bool AdVSB::Check_If_IsInFrustrum(const glm::vec4& frustrum, const platform::Camera* camera) {
    bool seen = false;
    if (camera && Vertex_Cubical_Bounds)
        for (const auto& p : *Vertex_Cubical_Bounds) {
            const glm::vec3 s = camera->worldToScreenPoint(p);
            if (s.z > 0 && s.x >= frustrum.x && s.x <= frustrum.x + frustrum.z && s.y >= frustrum.y &&
                s.y <= frustrum.y + frustrum.w) {
                seen = true;
                break;
            }
        }
    if (seen != IsInFrustrum && Root_ObjDat) {
        auto& gos = GV::get().STAGEs.main.GOs;
        auto self = gos.InPlay.FindByVisualID(Root_ObjDat->informacion ? Root_ObjDat->informacion->ID() : "");
        if (self && self.get() == Root_ObjDat) {
            auto& from = seen ? gos.OutFrustrum : gos.InFrustrum;
            auto& to = seen ? gos.InFrustrum : gos.OutFrustrum;
            from.Remove(Root_ObjDat);
            to.Add(self);
        }
    }
    IsInFrustrum = seen;
    return seen;
}

} // namespace KES::ASIGNADORES_lib
