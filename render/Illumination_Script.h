#pragma once
// The light rig on "Global Illumination": five fill lights and the main light share the
// lighting level; a constant light stands in when the rig is off.
#include "platform/gfx/Light.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Illumination_Script : public platform::Component {
  public:
    platform::Ref<platform::Light> MainLight, LightF, LightR, LightL, LightT, LightB, ConstantLight;
    float GlobalIllumination = 50; // percent
    float MainLightIllumination = 1;
    float MaxLight = 1.5f;

    void onCreate() override { Refresh(); }
    // Intensities from the lighting level.
    void Refresh();
    // The six rig lights on or off together, the constant light the other way.
    void Toggle_Lights(bool val);
};
