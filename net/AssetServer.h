#pragma once
// One asset server announced by the welcome reply, with the result of its last speed test and
// the failures counted against it.
#include "platform/scene/Routine.h"

#include <string>

namespace KES::ENLACER_lib {

class AssetServer {
  public:
    // The ping given to a server whose test failed or timed out.
    static constexpr float kFailedPing = 9999;

    AssetServer() = default;
    explicit AssetServer(std::string domain) : domain(std::move(domain)) {}

    std::string domain;
    float ping = 0;
    bool DoingPing = false;
    bool DoingSpeedTest = false;
    int errors = 0;

    // The speed test (SpeedTest.cpp): times a small POST to the server. The routine tests a copy
    // of this record that it owns, and at its end gives the result to the listed servers of the
    // same domain, so this record may be replaced or dropped while it runs.
    platform::Routine SPEEDTEST();
};

} // namespace KES::ENLACER_lib
