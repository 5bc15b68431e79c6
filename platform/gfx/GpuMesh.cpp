/*
 * Keeps a mesh's vertices and indices in GL buffers and draws them. Drawing starts at of(), which
 * finds or makes the copy stored on the mesh and uploads it again when the context or the mesh has
 * changed. draw() then needs only the vertex array and constant values for missing channels.
 */
#include "platform/gfx/GpuMesh.h"

#include "platform/base/Log.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/Mesh.h"

#include <epoxy/gl.h>

#include <memory>

namespace platform {

namespace {
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kTangent = 2, kUv = 3 };

template <class T> void channel(GLuint buffer, GLuint attribute, int components, const std::vector<T>& data) {
    // The attribute pointer records the buffer bound at that moment, so the bind must come first,
    // with the mesh's vertex array already bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}
} // namespace

GpuMesh::~GpuMesh() {
    release();
}

void GpuMesh::release() {
    // Names are deleted only in the context that made them; in a later one the same numbers may
    // belong to other objects.
    if (vao_ && gpuGenerationAlive(generation_)) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(5, buffers_);
    }
    vao_ = 0;
    for (unsigned& b : buffers_)
        b = 0;
}

GpuMesh* GpuMesh::of(const Mesh& mesh) {
    auto* ctx = GlContext::current();
    if (!ctx) return nullptr;
    if (!mesh.gpu_) mesh.gpu_ = std::make_shared<GpuMesh>();
    GpuMesh& gpu = *mesh.gpu_;
    // The counts catch an added or removed vertex or index even if revision_ has not moved; an
    // edit that keeps both counts shows only through revision_.
    const bool stale = gpu.generation_ != ctx->generation() || gpu.revision_ != mesh.revision_ ||
                       gpu.vertexCount_ != mesh.positions.size() ||
                       gpu.indexCountSeen_ != mesh.indices.size();
    if (stale) {
        if (gpu.generation_ != ctx->generation()) gpu.vao_ = 0; // names of a dead context
        // Recorded before the upload and whatever its result, so a bad mesh is not tried and
        // logged again until it changes.
        gpu.generation_ = ctx->generation();
        gpu.revision_ = mesh.revision_;
        gpu.vertexCount_ = mesh.positions.size();
        gpu.indexCountSeen_ = mesh.indices.size();
        gpu.valid_ = gpu.upload(mesh);
    }
    return gpu.valid_ ? &gpu : nullptr;
}

bool GpuMesh::upload(const Mesh& mesh) {
    if (mesh.indices.empty() || mesh.positions.empty()) return false;
    if (!mesh.indicesValid()) {
        Log::error("Mesh not drawn: an index is out of range or the index count is not a multiple of 3");
        return false;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(5, buffers_);
    }
    const std::size_t n = mesh.positions.size();
    glBindVertexArray(vao_);
    channel(buffers_[0], kPosition, 3, mesh.positions);
    // Normals must match the vertices one to one. Otherwise they are computed on a temporary mesh,
    // which leaves the caller's untouched.
    if (mesh.normals.size() == n) {
        channel(buffers_[1], kNormal, 3, mesh.normals);
    } else {
        // A mesh without normals is lit as if it had them, from its triangles.
        Mesh withNormals;
        withNormals.positions = mesh.positions;
        withNormals.indices = mesh.indices;
        withNormals.recalculateNormals();
        channel(buffers_[1], kNormal, 3, withNormals.normals);
    }
    // The vertex array is reused between uploads, so a channel that has gone must be switched off,
    // or draws would still read its old buffer.
    hasTangents_ = mesh.tangents.size() == n;
    if (hasTangents_)
        channel(buffers_[2], kTangent, 4, mesh.tangents);
    else
        glDisableVertexAttribArray(kTangent);
    hasUv_ = mesh.uv.size() == n;
    if (hasUv_)
        channel(buffers_[3], kUv, 2, mesh.uv);
    else
        glDisableVertexAttribArray(kUv);
    // The index buffer's binding is part of the vertex array, so it is bound before the array is
    // released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(mesh.indices.size());
    return true;
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    // Constant attributes are not part of the vertex array's state: set them for each draw.
    if (!hasTangents_) glVertexAttrib4f(kTangent, 1.0f, 0.0f, 0.0f, 1.0f);
    if (!hasUv_) glVertexAttrib2f(kUv, 0.0f, 0.0f);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::endDraws() {
    glBindVertexArray(0);
}

} // namespace platform
