// Small 2D and 3D geometry on texture and surface points, in single precision.
#include "annotation/LABELS_Script.h"
#include "platform/gfx/Mesh.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Twice the signed area of the triangle: positive when the points run counterclockwise with y up,
// zero when they are collinear. (0,0), (1,0), (0,1) gives 1.
float LABELS_Script::sign(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

float LABELS_Script::Area(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3) {
    const glm::vec2 a = p1 - p3, b = p2 - p3;
    return (a.x * b.y - a.y * b.x) * 0.5f;
}

// The weights of a, b and c that rebuild p. They add up to 1, and a negative one means p lies
// beyond the side opposite that corner. The triangle must have an area, since den is zero
// otherwise.
glm::vec3 LABELS_Script::GetBarycentric(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                                        const glm::vec2& p) {
    const float den = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float x = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / den;
    const float y = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / den;
    return {x, y, 1.0f - x - y};
}

glm::vec3 LABELS_Script::GetClosestPointOnLineSegment(const glm::vec3& origin, const glm::vec3& end,
                                                      const glm::vec3& point) {
    const glm::vec3 d = end - origin;
    const float L = glm::length(d);
    // Written as a negation so that a NaN length returns origin too, as a zero length does.
    if (!(L > 0.0f)) return origin;
    const glm::vec3 u = d / L;
    // Distance along the segment, held to its ends: from (0,0,0) to (4,0,0), the point (6,3,0)
    // projects to 6 and is held at 4.
    const float s = std::clamp(glm::dot(point - origin, u), 0.0f, L);
    return origin + u * s;
}

// Solves p1 + d12 * t1 = p3 + d34 * t2. For (0,0)-(2,0) and (1,-1)-(1,1), den is -4 and both
// parameters are 0.5, so the lines cross at (1,0).
LABELS_Script::Intersection LABELS_Script::FindIntersection(const glm::vec2& p1, const glm::vec2& p2,
                                                            const glm::vec2& p3, const glm::vec2& p4) {
    Intersection r;
    const glm::vec2 d12 = p2 - p1, d34 = p4 - p3;
    const float den = d12.y * d34.x - d12.x * d34.y;
    float t1 = ((p1.x - p3.x) * d34.y + (p3.y - p1.y) * d34.x) / den;
    // Parallel lines divide by zero (collinear ones give 0 / 0).
    if (!std::isfinite(t1)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        r.intersection = r.close_p1 = r.close_p2 = {nan, nan};
        return r;
    }
    r.lines_intersect = true;
    r.intersection = p1 + d12 * t1;
    float t2 = ((p3.x - p1.x) * d12.y + (p1.y - p3.y) * d12.x) / -den;
    // Tested before the clamps below, after which both parameters would pass. The clamped values
    // then give each segment's own point nearest to the crossing.
    r.segments_intersect = t1 >= 0 && t1 <= 1 && t2 >= 0 && t2 <= 1;
    t1 = std::clamp(t1, 0.0f, 1.0f);
    t2 = std::clamp(t2, 0.0f, 1.0f);
    r.close_p1 = p1 + d12 * t1;
    r.close_p2 = p3 + d34 * t2;
    return r;
}

// Shifts each edge by offset to its left (y up) and takes the crossing of neighbouring shifted
// edges as the new corner. Left is outward for a clockwise outline, so a positive offset enlarges
// that one and shrinks a counterclockwise one.
std::vector<glm::vec2> LABELS_Script::GetEnlargedPolygon(const std::vector<glm::vec2>& points, float offset) {
    std::vector<glm::vec2> out;
    const std::size_t n = points.size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 pj = points[i == 0 ? n - 1 : i - 1], pi = points[i],
                        pk = points[i + 1 == n ? 0 : i + 1];
        const glm::vec2 e1 = glm::normalize(pi - pj) * offset, m1{-e1.y, e1.x};
        const glm::vec2 e2 = glm::normalize(pk - pi) * offset, m2{-e2.y, e2.x};
        out.push_back(FindIntersection(pj + m1, pi + m1, pi + m2, pk + m2).intersection);
    }
    return out;
}

glm::vec3 LABELS_Script::UvTo3D(const glm::vec2& uv, const platform::Mesh& mesh) const {
    const int triangles = mesh.triangleCount();
    // An index has to be valid in both arrays, so the shorter one sets the limit.
    const auto vertices = static_cast<uint32_t>(std::min(mesh.positions.size(), mesh.uv.size()));
    for (int k = 0; k < triangles; ++k) {
        const uint32_t i1 = mesh.indices[3 * k], i2 = mesh.indices[3 * k + 1], i3 = mesh.indices[3 * k + 2];
        if (i1 >= vertices || i2 >= vertices || i3 >= vertices) continue;
        const glm::vec2 a = mesh.uv[i1], b = mesh.uv[i2], c = mesh.uv[i3];
        const float A = Area(a, b, c);
        if (A == 0.0f) continue;
        // The part of the triangle facing a corner, over the whole, is that corner's weight.
        // Dividing signed areas cancels the winding, so mirrored triangles work too. A weight of
        // zero passes, which keeps points on an edge; where triangles overlap in uv, the first in
        // index order wins.
        const float w1 = Area(b, c, uv) / A;
        if (w1 < 0) continue;
        const float w2 = Area(c, a, uv) / A;
        if (w2 < 0) continue;
        const float w3 = Area(a, b, uv) / A;
        if (w3 < 0) continue;
        const glm::vec3 local = mesh.positions[i1] * w1 + mesh.positions[i2] * w2 + mesh.positions[i3] * w3;
        return glm::vec3(sceneObject().localToWorld() * glm::vec4(local, 1.0f));
    }
    return glm::vec3(0.0f);
}
