/*
 * Divides one lighting level between the fill lights and the main light, and passes over light
 * references that are empty.
 */
#include "render/Illumination_Script.h"

namespace {
void SetIntensity(const platform::Ref<platform::Light>& light, float value) {
    if (auto* l = light.get()) l->intensity = value;
}
void SetEnabled(const platform::Ref<platform::Light>& light, bool on) {
    if (auto* l = light.get()) l->enabled = on;
}
} // namespace

void Illumination_Script::Refresh() {
    // At the defaults, 1.5 and 50 percent, fill is 0.75, LightT gets 1.875 and MainLight 0.75; at
    // 100 percent MainLight falls to 0.
    const float fill = MaxLight * GlobalIllumination / 100.0f;
    for (const auto* light : {&LightF, &LightR, &LightL, &LightB})
        SetIntensity(*light, fill);
    SetIntensity(LightT, fill * 2.5f);
    SetIntensity(MainLight, MaxLight * (1.0f - GlobalIllumination / 100.0f));
}

void Illumination_Script::Toggle_Lights(bool val) {
    for (const auto* light : {&LightF, &LightR, &LightL, &LightT, &LightB, &MainLight})
        SetEnabled(*light, val);
    SetEnabled(ConstantLight, !val);
}
