#pragma once
// Colours: four floats (r, g, b, a) for drawing and properties, four bytes for pixels.
#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>

namespace platform {

using Color = glm::vec4;

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Channels clamped to [0, 1], rounded to the nearest byte.
inline Color32 toColor32(const Color& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline Color toColor(Color32 c) {
    return Color(c.r, c.g, c.b, c.a) / 255.0f;
}

} // namespace platform
