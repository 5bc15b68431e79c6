/*
 * Stateless helpers that stay defined on awkward input: turns are taken off before clamping, and
 * near-zero lengths are caught before they divide.
 */
#include "interaction/MATHF_lib.h"

#include <algorithm>
#include <cmath>

namespace KES::MATHF_lib {

float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // With limits -180 and 180, an angle of -400 becomes -40 and passes, while 800 becomes 440 and
    // ends at 180. The lower limit must not exceed the upper one.
    return std::clamp(angle, min, max);
}

float Interpolar(float value1, float value2, float percent, float minStep, float maxStep) {
    const float l = value1 + (value2 - value1) * std::clamp(percent, 0.0f, 1.0f);
    const float step = std::fabs(l - value1);
    if (step > maxStep) return l > value1 ? value1 + maxStep : value1 - maxStep;
    if (step < minStep) return l > value1 ? value1 + minStep : value1 - minStep;
    return l;
}

glm::vec3 InterpolarVector3(const glm::vec3& vector1, const glm::vec3& vector2, float percent, float minStep,
                            float maxStep) {
    return {Interpolar(vector1.x, vector2.x, percent, minStep, maxStep),
            Interpolar(vector1.y, vector2.y, percent, minStep, maxStep),
            Interpolar(vector1.z, vector2.z, percent, minStep, maxStep)};
}

float Angle(glm::vec2 from, glm::vec2 to) {
    const float a = glm::length(from), b = glm::length(to);
    if (a < 1e-5f || b < 1e-5f) return 0;
    // Rounding can push the quotient of two parallel vectors slightly past 1, where acos would
    // return NaN.
    const float c = std::clamp(glm::dot(from, to) / (a * b), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

glm::vec3 Unit(const glm::vec3& v) {
    const float l = glm::length(v);
    return l < 1e-5f ? glm::vec3(0.0f) : v / l;
}

} // namespace KES::MATHF_lib
