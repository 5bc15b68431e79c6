#pragma once
// The settings panel. So far it keeps the quality choice that the quality presets follow.
#include "platform/scene/Component.h"

class GUI_AJUSTES : public platform::Component {
  public:
    float quality = 2;
};
