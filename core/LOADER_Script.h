#pragma once
// The launcher on "LOADER". Long set-up steps write a short progress text into CheckStep, which
// the sign-in waiting screen shows.
#include "platform/scene/Component.h"

#include <string>

class LOADER_Script : public platform::Component {
  public:
    std::string CheckStep;
};
