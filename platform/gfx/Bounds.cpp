/*
 * Builds, grows, tests and transforms axis-aligned boxes. They are stored as centre and size, so
 * the work is done on the low and high corners, and fromMinMax() turns a changed pair back.
 */
#include "platform/gfx/Bounds.h"

namespace platform {

Bounds Bounds::fromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return {(lo + hi) * 0.5f, hi - lo};
}

void Bounds::encapsulate(const glm::vec3& point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

bool Bounds::contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    const glm::vec3 lo = min(), hi = max();
    glm::vec3 outLo(0.0f), outHi(0.0f);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the high side in x, y and z: i = 5 gives (hi.x, lo.y, hi.z).
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        // There is no divide by w, so the matrix must be affine.
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        // The first corner starts the box; starting from zero would pull the origin into it.
        outLo = i == 0 ? p : glm::min(outLo, p);
        outHi = i == 0 ? p : glm::max(outHi, p);
    }
    return fromMinMax(outLo, outHi);
}

} // namespace platform
