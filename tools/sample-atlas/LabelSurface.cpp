#include "LabelSurface.h"

#include <meshoptimizer.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sample {
namespace {

// Welds corners of the voxel-corner grid into shared vertices.
class CornerWelder {
  public:
    CornerWelder(SampleMesh& mesh, const std::array<std::size_t, 3>& size) : mesh_(mesh), size_(size) {}

    std::uint32_t vertex(std::size_t i, std::size_t j, std::size_t k) {
        const std::uint64_t key = i + (size_[0] + 1) * (j + (size_[1] + 1) * k);
        auto [it, added] = ids_.try_emplace(key, static_cast<std::uint32_t>(mesh_.positions.size()));
        if (added)
            mesh_.positions.push_back(
                {static_cast<float>(i) - 0.5F, static_cast<float>(j) - 0.5F, static_cast<float>(k) - 0.5F});
        return it->second;
    }

  private:
    SampleMesh& mesh_;
    std::array<std::size_t, 3> size_;
    std::unordered_map<std::uint64_t, std::uint32_t> ids_;
};

bool IsLabel(const LabelVolume& v, std::uint32_t label, std::array<std::size_t, 3> p, std::size_t axis,
             bool up) {
    if (!up && p[axis] == 0) return false;
    p[axis] = up ? p[axis] + 1 : p[axis] - 1;
    if (p[axis] >= v.size[axis]) return false;
    return v.at(p[0], p[1], p[2]) == label;
}

// The face of voxel `p` towards +axis (up) or -axis: corners base, +u, +u+v, +v with
// u = axis+1, v = axis+2 (cyclic) face +axis; reversed they face -axis.
void AddFace(SampleMesh& mesh, CornerWelder& welder, std::array<std::size_t, 3> p, std::size_t axis,
             bool up) {
    const std::size_t u = (axis + 1) % 3;
    const std::size_t v = (axis + 2) % 3;
    if (up) p[axis] += 1;
    std::array<std::uint32_t, 4> corner{};
    for (std::size_t n = 0; n < 4; ++n) {
        std::array<std::size_t, 3> c = p;
        c[u] += (n == 1 || n == 2) ? 1 : 0;
        c[v] += (n == 2 || n == 3) ? 1 : 0;
        corner[n] = welder.vertex(c[0], c[1], c[2]);
    }
    if (!up) std::swap(corner[1], corner[3]);
    mesh.indices.insert(mesh.indices.end(),
                        {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
}

} // namespace

SampleMesh ExtractLabelSurface(const LabelVolume& volume, std::uint32_t label, const VoxelBox& box) {
    SampleMesh mesh;
    CornerWelder welder(mesh, volume.size);
    for (std::size_t k = box.lo[2]; k < box.hi[2]; ++k)
        for (std::size_t j = box.lo[1]; j < box.hi[1]; ++j)
            for (std::size_t i = box.lo[0]; i < box.hi[0]; ++i) {
                if (volume.at(i, j, k) != label) continue;
                for (std::size_t axis = 0; axis < 3; ++axis)
                    for (bool up : {false, true})
                        if (!IsLabel(volume, label, {i, j, k}, axis, up))
                            AddFace(mesh, welder, {i, j, k}, axis, up);
            }
    return mesh;
}

void SmoothTaubin(SampleMesh& mesh, std::size_t passes, float lambda, float mu) {
    const std::size_t n = mesh.positions.size();
    // Each vertex's neighbours, from the triangles' edges (each edge listed from both ends).
    std::vector<std::vector<std::uint32_t>> neighbours(n);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (std::size_t e = 0; e < 3; ++e) {
            std::uint32_t a = mesh.indices[t + e];
            std::uint32_t b = mesh.indices[t + (e + 1) % 3];
            neighbours[a].push_back(b);
            neighbours[b].push_back(a);
        }
    std::vector<std::array<float, 3>> next(n);
    auto step = [&](float factor) {
        for (std::size_t v = 0; v < n; ++v) {
            std::array<float, 3> mean{};
            for (std::uint32_t w : neighbours[v])
                for (std::size_t c = 0; c < 3; ++c)
                    mean[c] += mesh.positions[w][c];
            next[v] = mesh.positions[v];
            if (neighbours[v].empty()) continue;
            const float count = static_cast<float>(neighbours[v].size());
            for (std::size_t c = 0; c < 3; ++c)
                next[v][c] += factor * (mean[c] / count - mesh.positions[v][c]);
        }
        mesh.positions.swap(next);
    };
    for (std::size_t pass = 0; pass < passes; ++pass) {
        step(lambda);
        step(mu);
    }
}

void Simplify(SampleMesh& mesh, std::size_t targetTriangles) {
    if (mesh.positions.empty() || mesh.indices.empty()) return;
    if (mesh.indices.size() / 3 > targetTriangles) {
        std::vector<unsigned int> out(mesh.indices.size());
        // An error bound of 1 (the whole mesh's extent) leaves the triangle count as the only limit.
        std::size_t count = meshopt_simplify(
            out.data(), mesh.indices.data(), mesh.indices.size(), &mesh.positions[0][0],
            mesh.positions.size(), sizeof(mesh.positions[0]), targetTriangles * 3, 1.0F, 0, nullptr);
        out.resize(count);
        mesh.indices.assign(out.begin(), out.end());
    }
    // Triangles in vertex-cache order, then vertices in first-use order: each vertex is shaded
    // about once when drawn.
    meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(),
                                mesh.positions.size());
    std::vector<unsigned int> remap(mesh.positions.size());
    std::size_t kept = meshopt_optimizeVertexFetchRemap(remap.data(), mesh.indices.data(),
                                                        mesh.indices.size(), mesh.positions.size());
    std::vector<std::array<float, 3>> positions(kept);
    meshopt_remapVertexBuffer(positions.data(), mesh.positions.data(), mesh.positions.size(),
                              sizeof(mesh.positions[0]), remap.data());
    meshopt_remapIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
    mesh.positions = std::move(positions);
}

void ToMillimetres(SampleMesh& mesh, const LabelVolume& volume) {
    const auto& m = volume.toMillimetres;
    for (auto& p : mesh.positions) {
        std::array<float, 3> q{};
        for (std::size_t r = 0; r < 3; ++r)
            q[r] = static_cast<float>(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3]);
        p = q;
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (det < 0)
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
}

} // namespace sample
