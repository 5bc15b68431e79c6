#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/CastFilter.h"
#include "platform/physics/ColliderSnapshot.h"
#include "platform/physics/EmbreeDevice.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshShape.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {
// A mesh's shape, kept while some collider of the world holds that mesh.
struct ShapeSlot {
    std::weak_ptr<Mesh> source;
    uint64_t revision = 0;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    std::unique_ptr<MeshShape> shape; // nullptr when the mesh could not be built
    bool used = false;

    bool holds(const std::shared_ptr<Mesh>& mesh) const {
        return source.lock() == mesh && mesh->revision() == revision &&
               mesh->positions.size() == vertexCount && mesh->indices.size() == indexCount;
    }
};

struct Entry {
    std::weak_ptr<Component> handle;
    MeshCollider* collider;
    ColliderSnapshot seen;
};

// One placed collider of the last build, by instance id.
struct Instance {
    std::weak_ptr<Component> handle;
    const MeshShape* shape;
    glm::mat3 normalMatrix;
};

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A placement the search can invert: finite, and not flattening the mesh.
bool placeable(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    const float det = glm::determinant(glm::mat3(m));
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}
} // namespace

struct PhysicsWorld::State {
    std::vector<Entry> entries;
    bool dirty = true;
    RTCScene top = nullptr;
    std::vector<Instance> instances;
    std::vector<uint32_t> layerBits; // by instance id
    std::unordered_map<const Mesh*, ShapeSlot> shapes;
    int builds = 0;
    int meshBuilds = 0;

    ~State() {
        if (top) rtcReleaseScene(top);
    }

    bool stale() {
        if (dirty) return true;
        for (const Entry& e : entries)
            if (e.handle.expired() || !e.seen.stillHolds(*e.collider)) return true;
        return false;
    }

    const MeshShape* shapeFor(const std::shared_ptr<Mesh>& mesh, const std::string& owner) {
        ShapeSlot& slot = shapes[mesh.get()];
        if (!slot.holds(mesh)) {
            slot.source = mesh;
            slot.revision = mesh->revision();
            slot.vertexCount = mesh->positions.size();
            slot.indexCount = mesh->indices.size();
            slot.shape = MeshShape::build(*mesh, owner);
            ++meshBuilds;
        }
        slot.used = true;
        return slot.shape.get();
    }

    void place(RTCDevice device, Entry& entry) {
        MeshCollider& collider = *entry.collider;
        if (!collider.mesh || !collider.takesPart()) return;
        const MeshShape* shape = shapeFor(collider.mesh, collider.sceneObject().name);
        if (!shape || shape->empty()) return;
        const glm::mat4 m = collider.sceneObject().localToWorld();
        if (!placeable(m)) return;
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
        rtcSetGeometryInstancedScene(geometry, shape->scene());
        rtcSetGeometryTransform(geometry, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, &m[0][0]);
        rtcCommitGeometry(geometry);
        const unsigned id = rtcAttachGeometry(top, geometry);
        rtcReleaseGeometry(geometry);
        if (id >= instances.size()) {
            instances.resize(id + 1, Instance{{}, nullptr, glm::mat3(1.0f)});
            layerBits.resize(id + 1, 0u);
        }
        instances[id] = {entry.handle, shape, glm::inverseTranspose(glm::mat3(m))};
        layerBits[id] = Layers::bit(collider.sceneObject().layer);
    }

    void rebuild() {
        std::erase_if(entries, [](const Entry& e) { return e.handle.expired(); });
        if (top) rtcReleaseScene(top);
        top = nullptr;
        instances.clear();
        layerBits.clear();
        dirty = false;
        ++builds;
        RTCDevice device = embreeDevice();
        if (!device) return;
        top = rtcNewScene(device);
        for (auto& [mesh, slot] : shapes)
            slot.used = false;
        for (Entry& e : entries) {
            e.seen = ColliderSnapshot::take(*e.collider);
            place(device, e);
        }
        rtcCommitScene(top);
        // Meshes that only disabled colliders hold stay built, so that enabling them is cheap.
        for (Entry& e : entries)
            if (e.collider->mesh)
                if (auto it = shapes.find(e.collider->mesh.get()); it != shapes.end()) it->second.used = true;
        std::erase_if(shapes, [](const auto& kv) { return !kv.second.used; });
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

void PhysicsWorld::add(MeshCollider& collider) {
    state_->entries.push_back({collider.shared_from_this(), &collider, {}});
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

int PhysicsWorld::buildCount() const {
    return state_->builds;
}

int PhysicsWorld::meshBuildCount() const {
    return state_->meshBuilds;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    const float length = glm::length(ray.direction);
    if (layerMask == 0 || !(maxDistance > 0.0f) || !finite(ray.origin) || !std::isfinite(length) ||
        length == 0.0f)
        return std::nullopt;
    const glm::vec3 direction = ray.direction / length;
    State& s = *state_;
    if (s.stale()) s.rebuild();
    if (!s.top || s.instances.empty()) return std::nullopt;

    CastContext context;
    initCastContext(context, layerMask, s.layerBits.data(), s.layerBits.size());
    RTCRayHit query{};
    query.ray.org_x = ray.origin.x, query.ray.org_y = ray.origin.y, query.ray.org_z = ray.origin.z;
    query.ray.dir_x = direction.x, query.ray.dir_y = direction.y, query.ray.dir_z = direction.z;
    query.ray.tnear = 0.0f;
    query.ray.tfar = maxDistance;
    query.ray.mask = 0xFFFFFFFFu;
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    query.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(s.top, &context.base, &query);

    const unsigned id = query.hit.instID[0];
    if (query.hit.geomID == RTC_INVALID_GEOMETRY_ID || id >= s.instances.size()) return std::nullopt;
    const Instance& instance = s.instances[id];
    auto collider = std::static_pointer_cast<MeshCollider>(instance.handle.lock());
    if (!collider) return std::nullopt;

    RaycastHit hit;
    hit.distance = query.ray.tfar;
    hit.point = ray.origin + direction * hit.distance;
    // The library gives the normal in the mesh's own space.
    hit.normal =
        glm::normalize(instance.normalMatrix * glm::vec3(query.hit.Ng_x, query.hit.Ng_y, query.hit.Ng_z));
    hit.triangleIndex = static_cast<int>(query.hit.primID);
    hit.barycentric = {1.0f - query.hit.u - query.hit.v, query.hit.u, query.hit.v};
    hit.textureCoord = instance.shape->textureCoord(query.hit.primID, query.hit.u, query.hit.v);
    hit.object = Ref<SceneObject>(collider->sceneObject().shared_from_this());
    hit.collider = Ref<MeshCollider>(collider);
    return hit;
}

} // namespace platform
