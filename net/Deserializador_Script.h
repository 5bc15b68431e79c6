#pragma once
// The reply-processing component on "DESERIALIZADOR": every network routine runs on it. When
// created it starts the two delayed start-up steps of the resources component on itself, makes
// itself the network host and installs reply processing.
#include "platform/scene/Component.h"

class RESOURCES_Script;

class Deserializador_Script : public platform::Component {
  public:
    void onCreate() override;
    // Moves the HTTP transfers on once per frame, before the routines of the frame run.
    // Also lists the queued requests in the log once when the development switch asks for it.
    void update() override;

    RESOURCES_Script* RESOURCES_Script_ = nullptr;

  private:
    void LogQueuedRequests();
};
