/*
 * Converts colours between RGB and HSL and builds the colour tools on that round trip. Each tool
 * goes through changed(), which converts to HSL, lets a small function edit one component and
 * converts back. The edit may overshoot its range, because the way back clamps it.
 */
#include "render/ColorLib.h"

#include <algorithm>

namespace KES::COLOR_lib {

HSLColor RGB2HSL(const glm::vec4& c) {
    const float mn = std::min({c.r, c.g, c.b});
    const float mx = std::max({c.r, c.g, c.b});
    const float dl = mx - mn;
    HSLColor out(0, 0, (mx + mn) / 2);
    // A grey has no hue, and the divisions by dl below would be by zero. Black and white end here
    // too.
    if (dl == 0) return out;
    // The divisor is the largest spread possible at this lightness. For (1, 0.5, 0.5), L is 0.75
    // and S is 0.5 / 0.5 = 1.
    out.S = out.L < 0.5f ? dl / (mx + mn) : dl / (2 - mx - mn);
    const auto delta = [&](float channel) { return ((mx - channel) / 6 + dl / 2) / dl; };
    const float dR = delta(c.r), dG = delta(c.g), dB = delta(c.b);
    // The largest channel picks the third of the hue circle: red around 0, green around 1/3, blue
    // around 2/3. For (1, 0, 1) red wins with 1/2 - 2/3 = -1/6, which the wrap below turns into
    // 5/6.
    if (c.r == mx)
        out.H = dB - dG;
    else if (c.g == mx)
        out.H = 1.0f / 3 + dR - dB;
    else
        out.H = 2.0f / 3 + dG - dR;
    if (out.H < 0) out.H += 1;
    if (out.H > 1) out.H -= 1;
    return out;
}

// One channel's value along the hue circle: it climbs from p to q in the first sixth, holds q up
// to a half, falls back by two thirds and then stays at p. Callers pass hues between -1/3 and 4/3,
// so one wrap is enough.
float Hue_2_RGB(float p, float q, float h) {
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (6 * h < 1) return p + (q - p) * 6 * h;
    if (2 * h < 1) return q;
    if (3 * h < 2) return p + (q - p) * (2.0f / 3 - h) * 6;
    return p;
}

glm::vec4 HSL2RGB(const HSLColor& in) {
    const float H = std::clamp(in.H, 0.0f, 1.0f);
    const float S = std::clamp(in.S, 0.0f, 1.0f);
    const float L = std::clamp(in.L, 0.0f, 1.0f);
    if (S == 0) return {L, L, L, 1};
    // q is the highest channel value and p the lowest, equally far from L: L = 0.25 and S = 0.5
    // give 0.375 and 0.125.
    const float q = L < 0.5f ? L * (1 + S) : (L + S) - S * L;
    const float p = 2 * L - q;
    return {Hue_2_RGB(p, q, H + 1.0f / 3), Hue_2_RGB(p, q, H), Hue_2_RGB(p, q, H - 1.0f / 3), 1};
}

namespace {
template <class Change> glm::vec4 changed(const glm::vec4& color, Change change) {
    HSLColor hsl = RGB2HSL(color);
    change(hsl);
    return HSL2RGB(hsl);
}
} // namespace

glm::vec4 variar_Hue(const glm::vec4& c, float amount) {
    return changed(c, [&](HSLColor& h) { h.H += amount; });
}
glm::vec4 variar_Saturacion(const glm::vec4& c, float amount) {
    return changed(c, [&](HSLColor& h) { h.S += amount; });
}
glm::vec4 variar_Luminosidad(const glm::vec4& c, float amount) {
    return changed(c, [&](HSLColor& h) { h.L += amount; });
}
glm::vec4 setear_Hue(const glm::vec4& c, float value) {
    return changed(c, [&](HSLColor& h) { h.H = value; });
}
glm::vec4 setear_Saturacion(const glm::vec4& c, float value) {
    return changed(c, [&](HSLColor& h) { h.S = value; });
}
glm::vec4 setear_Luminosidad(const glm::vec4& c, float value) {
    return changed(c, [&](HSLColor& h) { h.L = value; });
}

} // namespace KES::COLOR_lib
