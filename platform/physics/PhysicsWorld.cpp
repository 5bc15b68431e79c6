#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/ColliderBoxes.h"
#include "platform/physics/ColliderSnapshot.h"
#include "platform/physics/LayerScenes.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshShape.h"
#include "platform/physics/ShapeCache.h"
#include "platform/scene/Scene.h"

#include <embree3/rtcore.h>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {
struct Entry {
    std::weak_ptr<Component> handle;
    MeshCollider* collider;
    ColliderSnapshot seen;
    uint64_t serial; // names the collider to the layer scenes
};

// Runs of casts (or lone casts) without a new mesh structure after which the colliders waiting
// for the flat scenes are taken in.
constexpr int kQuietRunsBeforeSettling = 16;

// A collider of the last placing that casts can hit.
struct Placed {
    std::size_t entry;
    ShapeCache::Slot* slot;
    glm::mat4 localToWorld;
    glm::mat4 worldToLocal;
    glm::mat3 normalMatrix;
    Bounds box;
    int layer;
    bool instanced = false; // in its layer's scenes, so the box walk passes it by
};

// The nearest hit of a cast so far; triangle, weights and normal in the mesh's own terms.
struct Nearest {
    float distance;
    const Placed* placed = nullptr;
    const MeshShape* shape = nullptr;
    unsigned triangle = 0;
    float u = 0.0f, v = 0.0f;
    glm::vec3 normal{0.0f};
    bool worldNormal = false; // already in the world
};

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// A placement the search can invert: finite, and not flattening the mesh.
bool placeable(const glm::mat4& m) {
    const float det = glm::determinant(glm::mat3(m));
    return finite(m) && std::isfinite(det) && std::fabs(det) > 1e-12f;
}

// The ray in the mesh's own space. The direction keeps the length the placement gives it, so
// that distances along it stay world distances.
RTCRayHit localQuery(const Placed& placed, const glm::vec3& origin, const glm::vec3& direction, float tfar) {
    const glm::vec3 o = glm::vec3(placed.worldToLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::mat3(placed.worldToLocal) * direction;
    RTCRayHit query{};
    query.ray.org_x = o.x, query.ray.org_y = o.y, query.ray.org_z = o.z;
    query.ray.dir_x = d.x, query.ray.dir_y = d.y, query.ray.dir_z = d.z;
    query.ray.tnear = 0.0f;
    query.ray.tfar = tfar;
    query.ray.mask = 0xFFFFFFFFu;
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    query.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    return query;
}
} // namespace

// Colliders whose mesh structure is built are world triangles in the scenes of their layer,
// searched by one query; the others keep their world boxes, walked nearest first, and a mesh is
// built when a ray first enters a box of it, then joins the layer scenes before the next cast
// (in a steady run, before the next run: the run's later casts search it where it is).
struct PhysicsWorld::State {
    std::vector<Entry> entries;
    bool dirty = true;
    ShapeCache shapes;
    LayerScenes layers;
    ColliderBoxes unbuilt;           // the boxes of the colliders not yet instanced
    std::vector<uint32_t> unbuiltOf; // per box of `unbuilt`, its place in `placed`
    std::vector<Placed> placed;
    std::vector<ColliderBoxes::Entered> entered; // kept between casts to spare allocations
    bool builtSome = false;                      // a cast built a mesh: add it to the layer scenes
    int steady = 0;                              // open SteadyCasts scopes
    bool checkedSteady = false;                  // the placing was checked inside the open scopes
    int quietRuns = 0;                           // since a mesh was last built or a placing changed
    int builds = 0;
    uint64_t serials = 0;

    bool stale() {
        if (dirty) return true;
        for (const Entry& e : entries)
            if (e.handle.expired() || !e.seen.stillHolds(*e.collider)) return true;
        return false;
    }

    // Places again when anything changed; inside a steady scope only at its first cast, which
    // also adds the meshes built since to the layer scenes.
    void refresh() {
        const bool inRun = steady > 0 && checkedSteady;
        if (inRun && !dirty) return;
        if (stale()) rebuild();
        checkedSteady = steady > 0;
        if (inRun) return;
        if (builtSome) {
            instanceBuilt(false);
            quietRuns = 0;
            return;
        }
        layers.commit();
        if (++quietRuns >= kQuietRunsBeforeSettling) {
            layers.settleLater();
            quietRuns = 0;
        }
    }

    void place(std::size_t index) {
        MeshCollider& collider = *entries[index].collider;
        if (!collider.mesh) return;
        // Held for a disabled collider too, so that enabling it again reuses the structure.
        ShapeCache::Slot& slot = shapes.hold(collider.mesh);
        if (!collider.takesPart() || collider.mesh->indices.empty()) return;
        const glm::mat4 m = collider.sceneObject().localToWorld();
        if (!placeable(m)) return;
        const glm::mat4 worldToLocal(glm::inverse(glm::dmat4(m)));
        if (!finite(worldToLocal)) return;
        const int layer = static_cast<int>(static_cast<unsigned>(collider.sceneObject().layer) & 31u);
        placed.push_back({index, &slot, m, worldToLocal, glm::inverseTranspose(glm::mat3(m)),
                          collider.mesh->bounds().transformed(m), layer});
    }

    // Puts every placed collider whose mesh is built into its layer's scenes (a mesh that could
    // not be built, or has no triangles, is only dropped from the walk), and boxes the rest. At
    // a placing, the colliders that stayed as they were keep the triangles they have there.
    void instanceBuilt(bool placing) {
        unbuilt.clear();
        unbuiltOf.clear();
        if (placing) layers.beginPlacing();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            Placed& p = placed[i];
            if (p.instanced) continue;
            if (!p.slot->built) {
                unbuilt.add(p.box, Layers::bit(p.layer));
                unbuiltOf.push_back(static_cast<uint32_t>(i));
                continue;
            }
            p.instanced = true;
            const MeshShape* shape = p.slot->shape.get();
            if (!shape || shape->empty()) continue;
            const LayerScenes::Key key{entries[p.entry].serial, shape->serial(), p.layer, p.localToWorld};
            if (!placing || !layers.keep(key, static_cast<uint32_t>(i)))
                layers.add(key, *shape, static_cast<uint32_t>(i));
        }
        if (placing) layers.endPlacing();
        unbuilt.group();
        layers.commit();
        builtSome = false;
    }

    void rebuild() {
        std::erase_if(entries, [](const Entry& e) { return e.handle.expired(); });
        placed.clear();
        dirty = false;
        ++builds;
        quietRuns = 0; // while things keep moving, a flat build would be stale when done
        shapes.beginPlacing();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].seen = ColliderSnapshot::take(*entries[i].collider);
            place(i);
        }
        instanceBuilt(true);
        shapes.endPlacing();
    }

    // Searches the mesh of `p` (building its structure first if no cast has reached it) for a
    // front face nearer than `best`.
    void search(const Placed& p, const glm::vec3& origin, const glm::vec3& direction, Nearest& best) {
        const MeshCollider& collider = *entries[p.entry].collider;
        builtSome |= !p.slot->built;
        const MeshShape* shape = shapes.shape(*p.slot, *collider.mesh, collider.sceneObject().name);
        if (!shape || shape->empty()) return;
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit query = localQuery(p, origin, direction, best.distance);
        rtcIntersect1(shape->scene(), &context, &query);
        if (query.hit.geomID == RTC_INVALID_GEOMETRY_ID) return;
        best = {query.ray.tfar,
                &p,
                shape,
                query.hit.primID,
                query.hit.u,
                query.hit.v,
                glm::vec3(query.hit.Ng_x, query.hit.Ng_y, query.hit.Ng_z)};
    }

    Nearest nearest(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask) {
        Nearest best{maxDistance};
        if (LayerScenes::Hit hit; layers.intersect(origin, direction, maxDistance, mask, hit)) {
            const Placed& p = placed[hit.placed];
            best = {hit.distance, &p,    p.slot->shape.get(), hit.triangle,
                    hit.u,        hit.v, hit.normal,          hit.worldNormal};
        }
        if (unbuiltOf.empty()) return best;
        // Boxes in the order the ray enters them: once the nearest hit lies before a box's
        // entry, nothing in that box or any later one can be nearer.
        unbuilt.entered(origin, direction, best.distance, mask, entered);
        for (const ColliderBoxes::Entered& box : entered) {
            if (box.distance > best.distance) break;
            search(placed[unbuiltOf[box.index]], origin, direction, best);
        }
        return best;
    }
};

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    return scene.attachment<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::current() {
    return of(Scene::current());
}

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::SteadyCasts::SteadyCasts(PhysicsWorld& world) : world_(world) {
    ++world_.state_->steady;
}

PhysicsWorld::SteadyCasts::~SteadyCasts() {
    State& s = *world_.state_;
    if (--s.steady == 0) s.checkedSteady = false;
}

void PhysicsWorld::add(MeshCollider& collider) {
    state_->entries.push_back({collider.shared_from_this(), &collider, {}, ++state_->serials});
    state_->dirty = true;
}

void PhysicsWorld::remove(const MeshCollider& collider) {
    std::erase_if(state_->entries, [&](const Entry& e) { return e.collider == &collider; });
    state_->dirty = true;
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                          [](const Entry& e) { return !e.handle.expired(); }));
}

void PhysicsWorld::settle() {
    State& s = *state_;
    s.refresh();
    s.layers.settle();
}

int PhysicsWorld::buildCount() const {
    return state_->builds;
}

int PhysicsWorld::meshBuildCount() const {
    return state_->shapes.buildCount();
}

int PhysicsWorld::builtShapeCount() const {
    return state_->shapes.builtCount();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    const float length = glm::length(ray.direction);
    if (layerMask == 0 || !(maxDistance > 0.0f) || !finite(ray.origin) || !std::isfinite(length) ||
        length == 0.0f)
        return std::nullopt;
    const glm::vec3 direction = ray.direction / length;
    State& s = *state_;
    s.refresh();
    const Nearest best = s.nearest(ray.origin, direction, maxDistance, layerMask);
    if (!best.placed) return std::nullopt;
    auto collider = std::static_pointer_cast<MeshCollider>(s.entries[best.placed->entry].handle.lock());
    if (!collider) return std::nullopt;

    RaycastHit hit;
    hit.distance = best.distance;
    hit.point = ray.origin + direction * hit.distance;
    // A search of one mesh gives the normal in the mesh's own space.
    hit.normal = glm::normalize(best.worldNormal ? best.normal : best.placed->normalMatrix * best.normal);
    hit.triangleIndex = static_cast<int>(best.triangle);
    hit.barycentric = {1.0f - best.u - best.v, best.u, best.v};
    hit.textureCoord = best.shape->textureCoord(best.triangle, best.u, best.v);
    hit.object = Ref<SceneObject>(collider->sceneObject().shared_from_this());
    hit.collider = Ref<MeshCollider>(collider);
    return hit;
}

} // namespace platform
