#pragma once
// Angle clamping and stepped interpolation for the camera; the angle between two vectors; a
// normalisation safe on the zero vector.
#include <glm/glm.hpp>

namespace KES::MATHF_lib {

// One turn at most is removed (below -360 or above 360), then the angle is clamped.
float ClampAngle(float angle, float min, float max);
// The interpolated value, its step from value1 kept within [minimum step, maximum step]; a step
// of zero moves down by the minimum.
float Interpolar(float value1, float value2, float percent, float minStep, float maxStep);
glm::vec3 InterpolarVector3(const glm::vec3& vector1, const glm::vec3& vector2, float percent, float minStep,
                            float maxStep);

// Degrees, 0 to 180; 0 when either vector is shorter than 1e-5 (a pointer still on its press
// point has no direction).
float Angle(glm::vec2 from, glm::vec2 to);

// `v` made unit length; the zero vector when it is shorter than 1e-5.
glm::vec3 Unit(const glm::vec3& v);

} // namespace KES::MATHF_lib
