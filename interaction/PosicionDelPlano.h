#pragma once
// The cut-plane component on "PLANO1". So far it keeps whether the plane follows the camera
// target, which decides whether the end of a plane drag re-decides back-culling.
#include "platform/scene/Component.h"

class PosicionDelPlano : public platform::Component {
  public:
    bool CAMERATARGET_Follower = false;
};
