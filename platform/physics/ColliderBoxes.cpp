#include "platform/physics/ColliderBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace platform {
namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Boxes to a group: a few hundred colliders make a few dozen groups.
constexpr std::size_t kGroup = 8;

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

// Spreads the low ten bits of `v` to every third bit.
uint32_t spread(uint32_t v) {
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// The place of `p` along a curve through the box [lo, hi] that keeps near points near: boxes
// sorted by it group with their neighbours.
uint32_t curvePlace(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 unit = glm::clamp((p - lo) / glm::max(hi - lo, glm::vec3(1e-30f)), 0.0f, 1.0f);
    const glm::uvec3 q(unit * 1023.0f);
    return spread(q.x) | (spread(q.y) << 1) | (spread(q.z) << 2);
}

// The ray's walk through boxes of one array: per axis the planes it meets first and last (lo
// then hi when it runs toward +). A ray parallel to an axis gets an infinite inverse, which
// puts a box it is beside out of reach and leaves one it is within unbounded on that axis.
struct Walk {
    const float* nearPlane[3];
    const float* farPlane[3];
    glm::vec3 origin, inverse;
    float maxDistance;
    uint32_t mask;
    const uint32_t* layerBits;

    Walk(const ColliderBoxes::Boxes& boxes, const glm::vec3& o, const glm::vec3& d, float reach, uint32_t m)
        : origin(o), inverse(1.0f / d), maxDistance(reach), mask(m), layerBits(boxes.layerBits.data()) {
        for (int a = 0; a < 3; ++a) {
            const bool towardPlus = !std::signbit(d[a]);
            nearPlane[a] = (towardPlus ? boxes.lo[a] : boxes.hi[a]).data();
            farPlane[a] = (towardPlus ? boxes.hi[a] : boxes.lo[a]).data();
        }
    }

    // Where the ray enters each box of [begin, end) into `enter`, infinity for one it misses
    // or whose layers are not asked for. No branch: the compiler runs several boxes at once.
    void enter(std::size_t begin, std::size_t end, float* enter) const {
        const float *nearX = nearPlane[0], *nearY = nearPlane[1], *nearZ = nearPlane[2];
        const float *farX = farPlane[0], *farY = farPlane[1], *farZ = farPlane[2];
        const float ox = origin.x, oy = origin.y, oz = origin.z;
        const float ix = inverse.x, iy = inverse.y, iz = inverse.z;
        for (std::size_t i = begin; i < end; ++i) {
            const float in =
                later(later(later(0.0f, (nearX[i] - ox) * ix), (nearY[i] - oy) * iy), (nearZ[i] - oz) * iz);
            const float leave = sooner(sooner(sooner(maxDistance, (farX[i] - ox) * ix), (farY[i] - oy) * iy),
                                       (farZ[i] - oz) * iz);
            const float reached = in <= leave ? in : kInfinity;
            enter[i - begin] = (layerBits[i] & mask) != 0 ? reached : kInfinity;
        }
    }
};
} // namespace

void ColliderBoxes::Boxes::clear() {
    for (int a = 0; a < 3; ++a)
        lo[a].clear(), hi[a].clear();
    layerBits.clear();
}

void ColliderBoxes::Boxes::push(const glm::vec3& l, const glm::vec3& h, uint32_t bits) {
    for (int a = 0; a < 3; ++a)
        lo[a].push_back(l[a]), hi[a].push_back(h[a]);
    layerBits.push_back(bits);
}

void ColliderBoxes::clear() {
    added_.clear();
    boxes_.clear();
    groups_.clear();
    slot_.clear();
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
    added_.push_back({lo, hi, layerBit});
}

void ColliderBoxes::group() {
    boxes_.clear();
    groups_.clear();
    slot_.resize(added_.size());
    std::iota(slot_.begin(), slot_.end(), 0u);
    // Centres of finite boxes along the curve; boxes of all space go last, together.
    glm::vec3 lo(kInfinity), hi(-kInfinity);
    for (const Box& b : added_)
        if (finite(b.lo) && finite(b.hi))
            lo = glm::min(lo, 0.5f * (b.lo + b.hi)), hi = glm::max(hi, 0.5f * (b.lo + b.hi));
    std::vector<uint32_t> place(added_.size());
    for (std::size_t i = 0; i < added_.size(); ++i) {
        const Box& b = added_[i];
        place[i] = finite(b.lo) && finite(b.hi) ? curvePlace(0.5f * (b.lo + b.hi), lo, hi) : UINT32_MAX;
    }
    std::stable_sort(slot_.begin(), slot_.end(), [&](uint32_t a, uint32_t b) { return place[a] < place[b]; });
    for (std::size_t first = 0; first < slot_.size(); first += kGroup) {
        glm::vec3 groupLo(kInfinity), groupHi(-kInfinity);
        uint32_t groupBits = 0;
        for (std::size_t s = first; s < first + kGroup; ++s) {
            if (s >= slot_.size()) {
                boxes_.push(glm::vec3(kInfinity), glm::vec3(-kInfinity), 0u); // fills the last group
                continue;
            }
            const Box& b = added_[slot_[s]];
            boxes_.push(b.lo, b.hi, b.layerBit);
            groupLo = glm::min(groupLo, b.lo), groupHi = glm::max(groupHi, b.hi);
            groupBits |= b.layerBit;
        }
        groups_.push(groupLo, groupHi, groupBits);
    }
}

void ColliderBoxes::entered(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            uint32_t mask, std::vector<Entered>& out) const {
    out.clear();
    const std::size_t groupCount = groups_.layerBits.size();
    groupEnter_.resize(groupCount);
    boxEnter_.resize(kGroup);
    Walk(groups_, origin, direction, maxDistance, mask).enter(0, groupCount, groupEnter_.data());
    const Walk boxes(boxes_, origin, direction, maxDistance, mask);
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (groupEnter_[g] == kInfinity) continue;
        boxes.enter(g * kGroup, (g + 1) * kGroup, boxEnter_.data());
        for (std::size_t k = 0; k < kGroup; ++k)
            if (boxEnter_[k] != kInfinity) out.push_back({boxEnter_[k], slot_[g * kGroup + k]});
    }
    std::sort(out.begin(), out.end(), [](const Entered& a, const Entered& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
    });
}

} // namespace platform
