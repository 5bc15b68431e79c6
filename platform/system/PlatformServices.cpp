/*
 * Chooses between installed services, which it does not own, and a desktop fallback. The fallback
 * asks UrlOpener and SystemInfo at each call, so a changed launcher or platform kind takes effect
 * at once.
 */
#include "platform/system/PlatformServices.h"

#include "platform/system/SystemInfo.h"
#include "platform/system/UrlOpener.h"

namespace platform {
namespace {
class DesktopServices final : public PlatformServices {
  public:
    bool openStorePage(std::string_view storeLink) override { return UrlOpener::open(storeLink); }
    bool isWebBuild() const override { return SystemInfo::platform() == PlatformKind::WebPage; }
};

PlatformServices* installed = nullptr;
} // namespace

PlatformServices& PlatformServices::current() {
    static DesktopServices desktop;
    return installed ? *installed : desktop;
}

void PlatformServices::setCurrent(PlatformServices* services) {
    installed = services;
}

} // namespace platform
