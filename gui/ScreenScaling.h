#pragma once
// The screen-scaling rule of the GUI pass: the device screen becomes a virtual screen of about
// 140 dots per inch in the user's scale, shrunk in sixteenths of its sides so that everything
// drawn in virtual pixels comes out larger on dense screens.
#include <optional>

namespace KES::GUI_lib {

struct ScreenScalingInput {
    int W = 0, H = 0; // screen in pixels
    float dpi = 0;    // reported dots per inch, 0 when none
    bool webBuild = false;
    float GUIScale = 1;    // read through SafeGUIScale
    float DPIEMULATOR = 1; // extra factor on the virtual size
};

struct ScreenScaling {
    float DpiSimulated = 0;
    float DpiCorrected = 0;
    int ScreenWidthCorrected = 0;
    int ScreenHeightCorrected = 0;
    float ScreenWidthRel = 1;
    float ScreenHeightRel = 1;
};

// The user's scale as every reader takes it: within [0.5, 1.5], 1 when not a finite number.
float SafeGUIScale(float GUIScale);
// None for a screen without area (a minimised window): the caller keeps its last scaling.
std::optional<ScreenScaling> ScaleScreen(const ScreenScalingInput& in);

} // namespace KES::GUI_lib
