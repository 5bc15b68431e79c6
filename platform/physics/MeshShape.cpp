/*
 * Turns a mesh into a ray-tracing scene of its own, in mesh space, which casts search directly or
 * through instances. build() checks the indices, copies the vertices and triangles into buffers
 * the library owns, and commits. The accessors read those buffers back, and textureCoord() works
 * from separate copies of the texture coordinates and indices.
 */
#include "platform/physics/MeshShape.h"

#include "platform/base/Log.h"
#include "platform/physics/CastFilter.h"
#include "platform/physics/EmbreeDevice.h"

#include <cstring>

namespace platform {

std::unique_ptr<MeshShape> MeshShape::build(const Mesh& mesh, const std::string& owner) {
    // Checked first, because the library would follow a bad index outside the vertex buffer.
    if (!mesh.indicesValid()) {
        Log::error("Physics: the mesh of \"" + owner + "\" has indices outside its " +
                   std::to_string(mesh.vertexCount()) + " vertices or a broken triangle; no collider");
        return nullptr;
    }
    RTCDevice device = embreeDevice();
    if (!device) return nullptr;
    std::unique_ptr<MeshShape> shape(new MeshShape());
    const std::size_t vertexCount = mesh.positions.size();
    static uint64_t serials = 0;
    // Each build gets a new number, so a mesh rebuilt at the same place still differs in
    // LayerScenes::keep().
    shape->serial_ = ++serials;
    shape->triangleCount_ = mesh.indices.size() / 3;
    // A mesh without triangles counts as having no vertices either, and its scene is committed
    // with no geometry.
    shape->vertexCount_ = shape->triangleCount_ > 0 ? vertexCount : 0;
    shape->scene_ = rtcNewScene(device);
    // Robust traversal: a ray through a shared edge of a closed mesh must not slip through.
    rtcSetSceneFlags(shape->scene_, RTC_SCENE_FLAG_ROBUST);
    // Colliders arrive while a composition loads, so building fast beats the last bit of cast speed.
    rtcSetSceneBuildQuality(shape->scene_, RTC_BUILD_QUALITY_LOW);
    if (shape->triangleCount_ > 0) {
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        void* vertices = rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                 sizeof(glm::vec3), vertexCount);
        void* indices = rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                3 * sizeof(uint32_t), shape->triangleCount_);
        if (!vertices || !indices) {
            // The geometry is not attached yet, so it is released by hand; the scene goes with
            // `shape`.
            rtcReleaseGeometry(geometry);
            return nullptr; // the device has logged why
        }
        std::memcpy(vertices, mesh.positions.data(), vertexCount * sizeof(glm::vec3));
        std::memcpy(indices, mesh.indices.data(), shape->triangleCount_ * 3 * sizeof(uint32_t));
        rtcSetGeometryBuildQuality(geometry, RTC_BUILD_QUALITY_LOW);
        rtcSetGeometryIntersectFilterFunction(geometry, castFilter);
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(shape->scene_, geometry);
        // The scene holds its own reference once the geometry is attached.
        rtcReleaseGeometry(geometry);
    }
    rtcCommitScene(shape->scene_);
    // Coordinates are kept only when there is one for each vertex; otherwise textureCoord()
    // returns zero.
    if (mesh.uv.size() == vertexCount) {
        shape->uv_ = mesh.uv;
        shape->indices_ = mesh.indices;
    }
    return shape;
}

MeshShape::~MeshShape() {
    if (scene_) rtcReleaseScene(scene_);
}

const glm::vec3* MeshShape::positions() const {
    // build() attaches at most one geometry, the one asked for as 0 below. The pointer is into the
    // scene's buffer, so it lasts no longer than the scene.
    if (empty()) return nullptr;
    return static_cast<const glm::vec3*>(
        rtcGetGeometryBufferData(rtcGetGeometry(scene_, 0), RTC_BUFFER_TYPE_VERTEX, 0));
}

const uint32_t* MeshShape::indices() const {
    if (empty()) return nullptr;
    return static_cast<const uint32_t*>(
        rtcGetGeometryBufferData(rtcGetGeometry(scene_, 0), RTC_BUFFER_TYPE_INDEX, 0));
}

glm::vec2 MeshShape::textureCoord(unsigned triangle, float u, float v) const {
    if (uv_.empty() || triangle >= triangleCount_) return glm::vec2(0.0f);
    const uint32_t* corner = &indices_[3 * static_cast<std::size_t>(triangle)];
    // Corner 0 gets what the other weights leave: u = 0.25 and v = 0.5 give it 0.25.
    return uv_[corner[0]] * (1.0f - u - v) + uv_[corner[1]] * u + uv_[corner[2]] * v;
}

} // namespace platform
