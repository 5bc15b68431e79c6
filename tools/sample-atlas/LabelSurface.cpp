/*
 * Each step edits one mesh in place, and the steps share no state beyond that mesh. Smoothing
 * moves vertices and leaves the triangles alone, simplifying rewrites both arrays so that earlier
 * vertex numbers no longer hold, and the last step maps positions from voxel indices to
 * millimetres. That mapping is not idempotent: a second call would apply the affine twice.
 */
#include "LabelSurface.h"

#include <meshoptimizer.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sample {

void SmoothTaubin(SampleMesh& mesh, std::size_t passes, float lambda, float mu) {
    const std::size_t n = mesh.positions.size();
    // Each vertex's neighbours, from the triangles' edges (each edge listed from both ends).
    std::vector<std::vector<std::uint32_t>> neighbours(n);
    // An edge shared by two triangles is listed twice at both ends. Inside a closed surface this
    // weighs all neighbours alike; on an open border, the inner neighbours count double.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (std::size_t e = 0; e < 3; ++e) {
            std::uint32_t a = mesh.indices[t + e];
            std::uint32_t b = mesh.indices[t + (e + 1) % 3];
            neighbours[a].push_back(b);
            neighbours[b].push_back(a);
        }
    std::vector<std::array<float, 3>> next(n);
    // Reads only the old positions and writes to `next`, so the result does not depend on the
    // order of the vertices.
    auto step = [&](float factor) {
        for (std::size_t v = 0; v < n; ++v) {
            std::array<float, 3> mean{};
            for (std::uint32_t w : neighbours[v])
                for (std::size_t c = 0; c < 3; ++c)
                    mean[c] += mesh.positions[w][c];
            next[v] = mesh.positions[v];
            // A vertex in no triangle stays where it is; its mean would be 0 / 0.
            if (neighbours[v].empty()) continue;
            const float count = static_cast<float>(neighbours[v].size());
            for (std::size_t c = 0; c < 3; ++c)
                next[v][c] += factor * (mean[c] / count - mesh.positions[v][c]);
        }
        mesh.positions.swap(next);
    };
    for (std::size_t pass = 0; pass < passes; ++pass) {
        // With the defaults, a ripple whose vertices lie their full offset from the neighbours'
        // mean shrinks to 0.5 * 1.53 = 0.765 per pass, while a broad shape at a tenth of it keeps
        // 0.95 * 1.053, about 1.
        step(lambda);
        step(mu);
    }
}

void Simplify(SampleMesh& mesh, std::size_t targetTriangles) {
    if (mesh.positions.empty() || mesh.indices.empty()) return;
    if (mesh.indices.size() / 3 > targetTriangles) {
        // The simplifier may write as many indices as it was given, so the buffer starts at full
        // size; `count` is in indices, not triangles.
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
    // Maps old vertex numbers to new ones. Positions and indices must both go through this same
    // table.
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
        // Every row needs all three old coordinates, so `p` is replaced only after the loop.
        std::array<float, 3> q{};
        for (std::size_t r = 0; r < 3; ++r)
            q[r] = static_cast<float>(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3]);
        p = q;
    }
    // Determinant of the 3x3 part; the translation cannot mirror. For diag(-1, 1, 1) it is -1, and
    // triangle (0, 1, 2) becomes (0, 2, 1).
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (det < 0)
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
}

} // namespace sample
