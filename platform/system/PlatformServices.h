#pragma once
// Services that only some platforms have (app-store pages, the hosting web page). The desktop
// stands in with what it can do; tests install their own to take the other branches.
#include <string_view>

namespace platform {

class PlatformServices {
  public:
    virtual ~PlatformServices() = default;
    // Opens the store page behind `storeLink`; false (logged) when it cannot.
    virtual bool openStorePage(std::string_view storeLink) = 0;
    // True when the application runs inside a web page.
    virtual bool isWebBuild() const = 0;

    // The installed services, or the desktop's: store links open as web addresses, and it is a
    // web build only when the platform kind says WebPage.
    static PlatformServices& current();
    // Installs services the caller keeps alive; nullptr goes back to the desktop's.
    static void setCurrent(PlatformServices* services);
};

} // namespace platform
