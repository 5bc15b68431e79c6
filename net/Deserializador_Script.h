#pragma once
// The reply-processing component on "DESERIALIZADOR": every network routine runs on it. Reply
// processing itself comes with the reply-decoding work; when created it makes itself the
// network host and starts the two delayed start-up steps of the resources component.
#include "platform/scene/Component.h"

class RESOURCES_Script;

class Deserializador_Script : public platform::Component {
  public:
    void onCreate() override;
    // Moves the HTTP transfers on once per frame, before the routines of the frame run.
    void update() override;

    RESOURCES_Script* RESOURCES_Script_ = nullptr;
};
