/*
 * Computes one tangent per vertex in two passes. The first works out, for each usable triangle,
 * the directions in which u and v grow and adds them to sums at its three corners. The second
 * squares the u sum against the vertex normal and compares the v sum with the resulting frame to
 * get the sign in w. Vertices that no triangle served still get a valid unit tangent.
 */
#include "composition/TangentBuilder.h"

#include "platform/base/Log.h"

#include <cmath>
#include <vector>

namespace KES::MESHES_lib {

namespace {
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A unit vector perpendicular to the unit vector n.
glm::vec3 anyPerpendicular(const glm::vec3& n) {
    // A unit n with |x| of 0.9 or more has |y| below 0.44, so the chosen axis is never parallel to
    // n and the cross product never vanishes.
    const glm::vec3 other = std::fabs(n.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(n, other));
}

// n normalised, t made perpendicular to it and normalised; degenerate inputs get a valid frame.
void orthonormalise(glm::vec3& n, glm::vec3& t) {
    const float nl = glm::length(n);
    n = nl > 1e-20f && std::isfinite(nl) ? n / nl : glm::vec3(0.0f, 1.0f, 0.0f);
    t -= n * glm::dot(n, t);
    const float tl = glm::length(t);
    t = tl > 1e-20f && std::isfinite(tl) ? t / tl : anyPerpendicular(n);
}
} // namespace

bool TangentBuilder::Build(platform::Mesh& mesh, bool mirrored) {
    const std::size_t n = mesh.positions.size();
    if (mesh.normals.size() != n || mesh.uv.size() != n) {
        platform::Log::error("Tangents not built: the mesh needs normals and uv for every vertex");
        return false;
    }
    const auto& P = mesh.positions;
    const auto& UV = mesh.uv;
    std::vector<glm::vec3> tan1(n, glm::vec3(0.0f)), tan2(n, glm::vec3(0.0f));
    for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const uint32_t i1 = mesh.indices[k], i2 = mesh.indices[k + 1], i3 = mesh.indices[k + 2];
        if (i1 >= n || i2 >= n || i3 >= n) continue;
        const glm::vec3 e1 = P[i2] - P[i1], e2 = P[i3] - P[i1];
        const float s1 = UV[i2].x - UV[i1].x, s2 = UV[i3].x - UV[i1].x;
        const float t1 = UV[i2].y - UV[i1].y, t2 = UV[i3].y - UV[i1].y;
        // Inverts the 2x2 matrix of uv edges. For edges (1,0,0) and (0,1,0) with uv edges (1,0)
        // and (0,1), det is 1, sdir (1,0,0) and tdir (0,1,0).
        const float det = s1 * t2 - s2 * t1;
        if (det == 0.0f) continue; // uv of no area: no direction to give
        const float r = 1.0f / det;
        const glm::vec3 sdir = (e1 * t2 - e2 * t1) * r;
        const glm::vec3 tdir = (e2 * s1 - e1 * s2) * r;
        if (!finite(sdir) || !finite(tdir)) continue;
        for (uint32_t i : {i1, i2, i3}) {
            tan1[i] += sdir;
            tan2[i] += tdir;
        }
    }
    mesh.tangents.resize(n);
    for (std::size_t a = 0; a < n; ++a) {
        glm::vec3 normal = mesh.normals[a];
        glm::vec3 t = tan1[a];
        orthonormalise(normal, t);
        // With normal (0,0,1) that example gives w = 1; with u running backwards the tangent
        // becomes (-1,0,0), the cross product (0,-1,0) and w = -1.
        float w = glm::dot(glm::cross(normal, t), tan2[a]) < 0.0f ? -1.0f : 1.0f;
        if (mirrored) w = -w;
        mesh.tangents[a] = glm::vec4(t, w);
    }
    mesh.markChanged();
    return true;
}

} // namespace KES::MESHES_lib
