/*
 * Turns the pixel size and density of a screen into the virtual size the GUI is laid out in, with
 * the factors between the two. ScaleScreen settles a density, shrinks both sides while that
 * density is too high, then applies the user's scale and DPIEMULATOR. Web builds drop the shrunk
 * sides and go on from the full size. No state is kept, so equal input gives equal output.
 */
#include "gui/ScreenScaling.h"

#include <algorithm>
#include <cmath>

namespace KES::GUI_lib {
namespace {

// Whole-number truncation that stays in range: the virtual sizes are bounded by the screen's.
int Trunc(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2.0e9, 2.0e9));
}

} // namespace

float SafeGUIScale(float GUIScale) {
    if (!std::isfinite(GUIScale)) return 1.0f;
    return std::clamp(GUIScale, 0.5f, 1.5f);
}

std::optional<ScreenScaling> ScaleScreen(const ScreenScalingInput& in) {
    if (in.W <= 0 || in.H <= 0) return std::nullopt;
    const float scale = SafeGUIScale(in.GUIScale);
    const float emulator = std::isfinite(in.DPIEMULATOR) && in.DPIEMULATOR > 0 ? in.DPIEMULATOR : 1.0f;
    ScreenScaling out;
    out.DpiSimulated = std::isfinite(in.dpi) ? in.dpi : 0.0f;
    if (!(out.DpiSimulated > 0))
        out.DpiSimulated = in.webBuild ? 144.0f : static_cast<float>(std::min(in.W, in.H) / 4);
    out.DpiCorrected = out.DpiSimulated;
    int L = std::max(in.W, in.H);
    int S = std::min(in.W, in.H);
    // I, the long side in inches, stays fixed, so each sixteenth taken off lowers the density too.
    // For 1600 x 900 at 240 dpi and scale 1 it falls by 15 a step and stops at 135 after seven,
    // leaving 900 x 508.
    if (out.DpiCorrected > 140 && out.DpiSimulated > 0) {
        const int L16 = L / 16, S16 = S / 16;
        const float I = static_cast<float>(L) / out.DpiSimulated;
        // Sixteen steps bring either side to nothing, so the loop ends there at the latest.
        for (int step = 0; step < 16; ++step) {
            if (static_cast<float>(S) / scale <= 320) break;
            out.DpiCorrected = static_cast<float>(L - L16) / I;
            L -= L16;
            S -= S16;
            if (out.DpiCorrected <= 140) break;
        }
    }
    int width = in.W > in.H ? L : S;
    int height = in.W > in.H ? S : L;
    if (in.webBuild) {
        width = in.W;
        height = in.H;
        out.DpiCorrected = static_cast<float>(in.W / 8);
    }
    out.DpiCorrected = static_cast<float>(Trunc(out.DpiCorrected / scale));
    out.ScreenHeightCorrected = Trunc(emulator * Trunc(height / scale));
    out.ScreenWidthCorrected = Trunc(emulator * Trunc(width / scale));
    // Virtual over real: 900 of 1600 pixels gives 0.5625, so dividing by it leads back to screen
    // pixels.
    out.ScreenWidthRel = static_cast<float>(out.ScreenWidthCorrected) / static_cast<float>(in.W);
    out.ScreenHeightRel = static_cast<float>(out.ScreenHeightCorrected) / static_cast<float>(in.H);
    return out;
}

} // namespace KES::GUI_lib
