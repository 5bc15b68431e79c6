#pragma once
// Developer captures on "ImageEffectsCamera": a save-folder notice that then frees the capture
// textures, a turntable of the orbit camera, and a render-texture capture written as JPEG or PNG.
// Nothing in the interface starts them; a developer sets the triggers (see DeveloperForm).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform {
class RenderTexture;
class Texture;
} // namespace platform

class GUI_CONTROLLER;
class LABELS_Script;
class MouseOrbit;

class ScreenShot_Script : public platform::Component {
  public:
    bool TakeSS = false;
    bool TakeROT = false;
    int ROTcount = 36;
    // Set by the settings console ("SCREENSHOTSIZE", clamped to 0..5) and by a turntable run.
    int RT_sizeMultiplier = 3;
    int W = 0;
    int H = 0;
    std::shared_ptr<platform::RenderTexture> myRT;
    std::shared_ptr<platform::Texture> myTexture2D, myTexture2DB, myTexture2DC, result;
    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<GUI_CONTROLLER> GUI_CONTROLLER_Script;
    platform::Ref<::LABELS_Script> LABELS_Script;

    void onCreate() override;
    void update() override;

    void EasySS();
    platform::Routine EasySS_COR();
    platform::Routine SaveROT();
    platform::Routine TakeRT_SS(std::shared_ptr<platform::RenderTexture> RT, std::string name, bool ToJPEG);
};
