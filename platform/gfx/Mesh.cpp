#include "platform/gfx/Mesh.h"

#include "platform/gfx/GpuMesh.h"

#include <cmath>
#include <cstring>

namespace platform {

Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), tangents(other.tangents), uv(other.uv),
      indices(other.indices) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    tangents = other.tangents;
    uv = other.uv;
    indices = other.indices;
    markChanged();
    return *this;
}

Mesh::~Mesh() = default;

void Mesh::recalculateNormals() {
    // In double: the products of finite float coordinates near the float limit overflow a float,
    // never a double.
    std::vector<glm::dvec3> sum(positions.size(), glm::dvec3(0.0));
    const std::size_t n = positions.size();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area: larger triangles weigh more.
        const glm::dvec3 pa(positions[a]);
        const glm::dvec3 face = glm::cross(glm::dvec3(positions[b]) - pa, glm::dvec3(positions[c]) - pa);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double len = glm::length(sum[i]);
        const glm::vec3 normal(sum[i] / len);
        const bool usable = std::isfinite(len) && len > 0.0 && std::isfinite(normal.x) &&
                            std::isfinite(normal.y) && std::isfinite(normal.z);
        normals[i] = usable ? normal : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    markChanged();
}

void Mesh::recalculateBounds() {
    markChanged();
    bounds();
}

namespace {

// Four floats in one register (the compiler's vector extension).
using Floats4 = float __attribute__((vector_size(16)));

// The same selections as glm::min / glm::max: a value replaces the kept one only when strictly
// smaller (larger), so a scan keeps the first of equal values and skips NaN after the start.
template <class T> T lower(T kept, T v) {
    return v < kept ? v : kept;
}
template <class T> T higher(T kept, T v) {
    return kept < v ? v : kept;
}

Floats4 load4(const float* p) {
    Floats4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void serialMinMax(const std::vector<glm::vec3>& positions, glm::vec3& lo, glm::vec3& hi) {
    lo = hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// Lanes of four vertices side by side: twelve floats in three registers. Each lane keeps the
// first of its equal values, so the first occurrence of the result, which the serial scan
// returns, is what one of the lanes holds: lanes that agree in value agree in bits except for
// zeros of both signs, where false is returned and the serial scan decides.
bool laneMinMax(const std::vector<glm::vec3>& positions, glm::vec3& lo, glm::vec3& hi) {
    constexpr std::size_t kLanes = 4, kFloats = 3 * kLanes;
    const std::size_t n = positions.size();
    const float* f = &positions[0].x;
    float l[kFloats], h[kFloats];
    for (std::size_t j = 0; j < kFloats; ++j)
        l[j] = h[j] = f[j % 3];
    Floats4 l0 = load4(l), l1 = load4(l + 4), l2 = load4(l + 8), h0 = l0, h1 = l1, h2 = l2;
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const float* block = f + 3 * i;
        const Floats4 a = load4(block), b = load4(block + 4), c = load4(block + 8);
        l0 = lower(l0, a);
        l1 = lower(l1, b);
        l2 = lower(l2, c);
        h0 = higher(h0, a);
        h1 = higher(h1, b);
        h2 = higher(h2, c);
    }
    std::memcpy(l, &l0, sizeof l0);
    std::memcpy(l + 4, &l1, sizeof l1);
    std::memcpy(l + 8, &l2, sizeof l2);
    std::memcpy(h, &h0, sizeof h0);
    std::memcpy(h + 4, &h1, sizeof h1);
    std::memcpy(h + 8, &h2, sizeof h2);
    for (; i < n; ++i)
        for (std::size_t c = 0; c < 3; ++c) {
            l[c] = lower(l[c], f[3 * i + c]);
            h[c] = higher(h[c], f[3 * i + c]);
        }
    for (std::size_t c = 0; c < 3; ++c) {
        float a = l[c], b = h[c];
        for (std::size_t k = 1; k < kLanes; ++k) {
            a = lower(a, l[3 * k + c]);
            b = higher(b, h[3 * k + c]);
        }
        for (std::size_t k = 0; k < kLanes; ++k) {
            if (a == 0.0f && l[3 * k + c] == 0.0f && std::signbit(l[3 * k + c]) != std::signbit(a))
                return false;
            if (b == 0.0f && h[3 * k + c] == 0.0f && std::signbit(h[3 * k + c]) != std::signbit(b))
                return false;
        }
        lo[static_cast<glm::length_t>(c)] = a;
        hi[static_cast<glm::length_t>(c)] = b;
    }
    return true;
}

} // namespace

const Bounds& Mesh::bounds() const {
    if (boundsRevision_ == revision_ && boundsCount_ == positions.size()) return bounds_;
    if (positions.empty()) {
        bounds_ = Bounds{};
    } else {
        glm::vec3 lo, hi;
        if (!laneMinMax(positions, lo, hi)) serialMinMax(positions, lo, hi);
        bounds_ = Bounds::fromMinMax(lo, hi);
    }
    boundsRevision_ = revision_;
    boundsCount_ = positions.size();
    return bounds_;
}

namespace {
bool allBelow(const std::vector<uint32_t>& indices, std::size_t n) {
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}
} // namespace

bool Mesh::indicesValid() const {
    IndexCheck& c = indexCheck_;
    if (c.revision == revision_ && c.indices == indices.data() && c.indexCount == indices.size() &&
        c.vertexCount == positions.size())
        return c.valid;
    c = {revision_, indices.data(), indices.size(), positions.size(), allBelow(indices, positions.size())};
    return c.valid;
}

} // namespace platform
