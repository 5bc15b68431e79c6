#include "platform/physics/ColliderBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Written so that a NaN `t` leaves the bound as it is (and the compiler may use one vector
// instruction): a ray parallel to an axis and starting on a box's face gives 0 * infinity.
float later(float bound, float t) {
    return t > bound ? t : bound;
}
float sooner(float bound, float t) {
    return t < bound ? t : bound;
}

// One axis of a ray's walk: the planes it meets first and last (lo then hi when it runs toward
// +). A ray parallel to the axis gets an infinite inverse, which puts a box it is beside out of
// reach and leaves one it is within unbounded on that axis.
struct AxisWalk {
    const float* nearPlane;
    const float* farPlane;
    float origin;
    float inverse;
};

AxisWalk walk(const std::vector<float>& lo, const std::vector<float>& hi, float origin, float direction) {
    const bool towardPlus = !std::signbit(direction);
    return {towardPlus ? lo.data() : hi.data(), towardPlus ? hi.data() : lo.data(), origin, 1.0f / direction};
}
} // namespace

void ColliderBoxes::clear() {
    for (int a = 0; a < 3; ++a)
        lo_[a].clear(), hi_[a].clear();
    layerBits_.clear();
}

void ColliderBoxes::add(const Bounds& box, uint32_t layerBit) {
    glm::vec3 lo = box.min(), hi = box.max();
    if (!finite(lo) || !finite(hi)) {
        lo = glm::vec3(-kInfinity), hi = glm::vec3(kInfinity);
    } else {
        const glm::vec3 reach = glm::max(glm::abs(lo), glm::abs(hi));
        const float margin = 1e-5f * std::max({1.0f, reach.x, reach.y, reach.z});
        lo -= margin, hi += margin;
    }
    for (int a = 0; a < 3; ++a)
        lo_[a].push_back(lo[a]), hi_[a].push_back(hi[a]);
    layerBits_.push_back(layerBit);
}

void ColliderBoxes::entered(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            uint32_t mask, std::vector<Entered>& out) const {
    out.clear();
    const std::size_t n = size();
    enter_.resize(n);
    const AxisWalk x = walk(lo_[0], hi_[0], origin.x, direction.x);
    const AxisWalk y = walk(lo_[1], hi_[1], origin.y, direction.y);
    const AxisWalk z = walk(lo_[2], hi_[2], origin.z, direction.z);
    const float *nearX = x.nearPlane, *nearY = y.nearPlane, *nearZ = z.nearPlane;
    const float *farX = x.farPlane, *farY = y.farPlane, *farZ = z.farPlane;
    const float ox = x.origin, oy = y.origin, oz = z.origin;
    const float ix = x.inverse, iy = y.inverse, iz = z.inverse;
    const uint32_t* bits = layerBits_.data();
    float* enter = enter_.data();
    for (std::size_t i = 0; i < n; ++i) {
        const float in =
            later(later(later(0.0f, (nearX[i] - ox) * ix), (nearY[i] - oy) * iy), (nearZ[i] - oz) * iz);
        const float leave = sooner(sooner(sooner(maxDistance, (farX[i] - ox) * ix), (farY[i] - oy) * iy),
                                   (farZ[i] - oz) * iz);
        const float reached = in <= leave ? in : kInfinity;
        enter[i] = (bits[i] & mask) != 0 ? reached : kInfinity;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (enter[i] != kInfinity) out.push_back({enter[i], static_cast<uint32_t>(i)});
    std::sort(out.begin(), out.end(), [](const Entered& a, const Entered& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
    });
}

} // namespace platform
