/*
 * Answers nearest-hit ray queries against a set of triangle meshes, in one of two scene layouts
 * chosen at construction. Meshes go in through add, commit then builds the scene, and cast may be
 * called only after that; a later add needs another commit. Both layouts share one filter, which
 * rejects back faces during traversal, and both name the mesh that was hit by its place in the
 * order of adding.
 */
#pragma once
// The reference the cast benchmarks run beside our casts: one flat Embree scene of every
// placed mesh's triangles in world coordinates (a mirrored placement's triangles wound again so
// that the front side stays the front), the same robust traversal, and a filter that keeps the
// front faces only, queried by plain rtcIntersect1.
#include "platform/gfx/Mesh.h"

#include <embree3/rtcore.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

namespace atlas::bench {

class RawEmbree {
  public:
    struct Hit {
        float distance;
        // Counts whole triangles of the mesh's index list: 2 means the indices at 6, 7 and 8.
        unsigned triangle;
        unsigned mesh; // the order of add()
    };

    // `instanced`: the two-level layout instead, each mesh in a scene of its own and placed by
    // an instance, to tell what the layout itself costs.
    explicit RawEmbree(bool instanced = false)
        : device_(rtcNewDevice("threads=1")), scene_(rtcNewScene(device_)), instanced_(instanced) {
        if (!instanced) rtcSetSceneFlags(scene_, RTC_SCENE_FLAG_ROBUST);
    }
    RawEmbree(const RawEmbree&) = delete;
    RawEmbree& operator=(const RawEmbree&) = delete;
    ~RawEmbree() {
        rtcReleaseScene(scene_);
        rtcReleaseDevice(device_);
    }

    void add(const platform::Mesh& mesh, const glm::mat4& localToWorld) {
        if (instanced_) return addInstance(mesh, localToWorld);
        // A negative determinant means the placement flips handedness, as a scale of (-1, 1, 1)
        // does with determinant -1. The triangle (4, 5, 6) is then stored as (4, 6, 5).
        const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
        RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
        auto* v = static_cast<glm::vec3*>(rtcSetNewGeometryBuffer(
            g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, sizeof(glm::vec3), mesh.positions.size()));
        for (std::size_t i = 0; i < mesh.positions.size(); ++i)
            v[i] = glm::vec3(localToWorld * glm::vec4(mesh.positions[i], 1.0f));
        const std::size_t triangles = mesh.indices.size() / 3;
        auto* t = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(
            g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), triangles));
        std::memcpy(t, mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
        if (mirrored)
            for (std::size_t k = 0; k < triangles; ++k)
                std::swap(t[3 * k + 1], t[3 * k + 2]);
        rtcSetGeometryIntersectFilterFunction(g, frontOnly);
        rtcCommitGeometry(g);
        rtcAttachGeometry(scene_, g);
        // The scene holds its own reference after the attach, so this handle can go now and the
        // geometry lives as long as the scene.
        rtcReleaseGeometry(g);
    }
    void commit() { rtcCommitScene(scene_); }

    // The nearest front face within `tfar` along the unit `direction`.
    bool cast(const glm::vec3& origin, const glm::vec3& direction, float tfar, Hit& hit) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit q{};
        q.ray.org_x = origin.x, q.ray.org_y = origin.y, q.ray.org_z = origin.z;
        q.ray.dir_x = direction.x, q.ray.dir_y = direction.y, q.ray.dir_z = direction.z;
        q.ray.tnear = 0.0f, q.ray.tfar = tfar, q.ray.mask = 0xFFFFFFFFu;
        // A miss leaves this ID as it was, and the zero from q{} would read as a hit on mesh 0, so
        // the invalid ID must be set before the query.
        q.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene_, &context, &q);
        if (q.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
        // On a hit Embree shortens tfar to the hit, which is a distance because the direction is
        // unit length. In the instanced layout geomID is 0 for each hit, as an inner scene has one
        // geometry, so the instance ID tells the meshes apart.
        hit = {q.ray.tfar, q.hit.primID, instanced_ ? q.hit.instID[0] : q.hit.geomID};
        return true;
    }

  private:
    // Vertices stay in mesh space and no winding is swapped, even for a mirrored placement: Embree
    // carries the ray into that space, where the front side is unchanged.
    void addInstance(const platform::Mesh& mesh, const glm::mat4& localToWorld) {
        RTCScene own = rtcNewScene(device_);
        rtcSetSceneFlags(own, RTC_SCENE_FLAG_ROBUST);
        RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
        std::memcpy(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                            sizeof(glm::vec3), mesh.positions.size()),
                    mesh.positions.data(), mesh.positions.size() * sizeof(glm::vec3));
        std::memcpy(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                            3 * sizeof(uint32_t), mesh.indices.size() / 3),
                    mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
        rtcSetGeometryIntersectFilterFunction(g, frontOnly);
        rtcCommitGeometry(g);
        rtcAttachGeometry(own, g);
        rtcReleaseGeometry(g);
        rtcCommitScene(own);
        RTCGeometry instance = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_INSTANCE);
        rtcSetGeometryInstancedScene(instance, own);
        rtcSetGeometryTransform(instance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, &localToWorld[0][0]);
        rtcCommitGeometry(instance);
        rtcAttachGeometry(scene_, instance);
        rtcReleaseGeometry(instance);
        rtcReleaseScene(own);
    }

    static void frontOnly(const RTCFilterFunctionNArguments* args) {
        for (unsigned i = 0; i < args->N; ++i) {
            if (args->valid[i] != -1) continue;
            const float facing = RTCHitN_Ng_x(args->hit, args->N, i) * RTCRayN_dir_x(args->ray, args->N, i) +
                                 RTCHitN_Ng_y(args->hit, args->N, i) * RTCRayN_dir_y(args->ray, args->N, i) +
                                 RTCHitN_Ng_z(args->hit, args->N, i) * RTCRayN_dir_z(args->ray, args->N, i);
            // A front face has its normal against the ray, so the dot product is negative. Setting
            // valid to 0 rejects the hit and traversal goes on to what lies behind; the negated
            // test also rejects edge-on triangles and NaN.
            if (!(facing < 0.0f)) args->valid[i] = 0;
        }
    }

    RTCDevice device_;
    RTCScene scene_;
    bool instanced_;
};

} // namespace atlas::bench
