#pragma once
// The GPU copy of a mesh: one vertex array with a buffer per channel and the index buffer.
// Channels whose count is not the vertex count are left out (a constant value stands in).
#include <cstddef>
#include <cstdint>

namespace platform {

class Mesh;

class GpuMesh {
  public:
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    // The mesh's copy in the current context, uploaded again when the mesh changed. nullptr when
    // there is no context, no triangles, or an index out of range (logged once per change).
    static GpuMesh* of(const Mesh& mesh);

    // Leaves its vertex array bound, so that a run of draws binds each once: end the run with
    // endDraws() before other code binds buffers.
    void draw() const;
    static void endDraws();
    bool hasTangents() const { return hasTangents_; }
    bool hasUv() const { return hasUv_; }

  private:
    bool upload(const Mesh& mesh);
    void release();

    unsigned vao_ = 0;
    unsigned buffers_[5] = {0, 0, 0, 0, 0};
    int indexCount_ = 0;
    uint64_t generation_ = 0;
    uint64_t revision_ = 0;
    std::size_t vertexCount_ = 0;
    std::size_t indexCountSeen_ = 0;
    bool valid_ = false;
    bool hasTangents_ = false;
    bool hasUv_ = false;
};

} // namespace platform
