#include "platform/physics/LayerScenes.h"

#include "platform/physics/EmbreeDevice.h"

#include <bit>

namespace platform {

LayerScenes::~LayerScenes() {
    clear();
}

void LayerScenes::clear() {
    for (Layer& layer : layers_) {
        if (layer.scene) rtcReleaseScene(layer.scene);
        layer = Layer{};
    }
    filled_ = 0;
}

void LayerScenes::add(int layer, const MeshShape& shape, const glm::mat4& localToWorld, uint32_t placed) {
    RTCDevice device = embreeDevice();
    if (!device || layer < 0 || layer >= 32) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (!l.scene) {
        l.scene = rtcNewScene(device);
        rtcSetSceneBuildQuality(l.scene, RTC_BUILD_QUALITY_HIGH);
    }
    RTCGeometry instance = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(instance, shape.scene());
    rtcSetGeometryTransform(instance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, &localToWorld[0][0]);
    rtcCommitGeometry(instance);
    const unsigned id = rtcAttachGeometry(l.scene, instance);
    rtcReleaseGeometry(instance);
    if (id >= l.placed.size()) l.placed.resize(id + 1, UINT32_MAX);
    l.placed[id] = placed;
    l.uncommitted = true;
}

void LayerScenes::commit() {
    for (std::size_t n = 0; n < layers_.size(); ++n) {
        Layer& l = layers_[n];
        if (!l.uncommitted) continue;
        rtcCommitScene(l.scene);
        l.uncommitted = false;
        filled_ |= 1u << n;
    }
}

bool LayerScenes::intersect(const glm::vec3& origin, const glm::vec3& direction, float tfar, uint32_t mask,
                            Hit& hit) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit query{};
    query.ray.org_x = origin.x, query.ray.org_y = origin.y, query.ray.org_z = origin.z;
    query.ray.dir_x = direction.x, query.ray.dir_y = direction.y, query.ray.dir_z = direction.z;
    query.ray.tnear = 0.0f;
    query.ray.tfar = tfar;
    query.ray.mask = 0xFFFFFFFFu;
    bool found = false;
    for (uint32_t left = mask & filled_; left != 0; left &= left - 1) {
        const Layer& l = layers_[static_cast<std::size_t>(std::countr_zero(left))];
        query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        query.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
        // tfar shrinks to each hit, so a later layer only answers with a nearer one.
        rtcIntersect1(l.scene, &context, &query);
        if (query.hit.geomID == RTC_INVALID_GEOMETRY_ID || query.hit.instID[0] >= l.placed.size()) continue;
        hit = {l.placed[query.hit.instID[0]],
               query.hit.primID,
               query.ray.tfar,
               query.hit.u,
               query.hit.v,
               glm::vec3(query.hit.Ng_x, query.hit.Ng_y, query.hit.Ng_z)};
        found = true;
    }
    return found;
}

} // namespace platform
