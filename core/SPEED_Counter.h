#pragma once
// The download-speed watch (on "GUI"). So far the text shown for a slow connection.
#include "platform/scene/Component.h"

#include <string>

class SPEED_Counter : public platform::Component {
  public:
    std::string TRANS_SlowSpeed; // the slow-connection text in the user's language
};
