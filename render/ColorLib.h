#pragma once
// Hue, saturation and lightness of colours, and the colour tools' steps in those terms. Every
// colour that comes back from HSL has alpha 1.
#include <glm/glm.hpp>

namespace KES::COLOR_lib {

struct HSLColor {
    float H = 0;
    float S = 0;
    float L = 0;
    HSLColor() = default;
    HSLColor(float h, float s, float l) : H(h), S(s), L(l) {}
};

// Alpha is ignored; a grey has H = S = 0.
HSLColor RGB2HSL(const glm::vec4& color);
// H, S and L are clamped to [0, 1] first, so a hue past 1 is hue 1, not a wrapped one.
glm::vec4 HSL2RGB(const HSLColor& hsl);
float Hue_2_RGB(float p, float q, float h);

glm::vec4 variar_Hue(const glm::vec4& color, float amount);
glm::vec4 variar_Saturacion(const glm::vec4& color, float amount);
glm::vec4 variar_Luminosidad(const glm::vec4& color, float amount);
glm::vec4 setear_Hue(const glm::vec4& color, float value);
glm::vec4 setear_Saturacion(const glm::vec4& color, float value);
glm::vec4 setear_Luminosidad(const glm::vec4& color, float value);

} // namespace KES::COLOR_lib
