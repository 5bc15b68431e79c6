#pragma once
// The video-ad service. A Linux desktop has none: its stand-in logs the start-up and does
// nothing else. Tests install their own to see the calls.
#include <string>
#include <string_view>

namespace platform {

class AdService {
  public:
    virtual ~AdService() = default;
    // Starts the service for the account `appId`; with `testMode` it serves test ads only.
    virtual void initialize(std::string_view appId, bool testMode) = 0;
    // The installed service, or the desktop's stand-in.
    static AdService& current();
    // Installs a service the caller keeps alive; nullptr goes back to the stand-in.
    static void setCurrent(AdService* service);
};

} // namespace platform
