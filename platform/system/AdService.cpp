#include "platform/system/AdService.h"

#include "platform/base/Log.h"

namespace platform {
namespace {
class DesktopAds final : public AdService {
  public:
    void initialize(std::string_view appId, bool testMode) override {
        Log::message("Ad service: none on this platform (account " + std::string(appId) +
                     (testMode ? ", test mode)" : ")"));
    }
};

AdService* installed = nullptr;
} // namespace

AdService& AdService::current() {
    static DesktopAds desktop;
    return installed ? *installed : desktop;
}

void AdService::setCurrent(AdService* service) {
    installed = service;
}

} // namespace platform
