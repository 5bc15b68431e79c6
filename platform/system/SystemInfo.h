#pragma once
// What the system asks of the device: which platform it runs on (selectable so that tests can
// take the Android, iPhone, web-page and editor branches), the screen, the graphics level and
// the language.
#include "platform/system/SystemLanguage.h"

#include <optional>
#include <string>

namespace platform {

enum class PlatformKind { LinuxDesktop, Android, IPhone, WebPage, Editor };

const char* platformKindName(PlatformKind kind);

class SystemInfo {
  public:
    static PlatformKind platform();
    static void setPlatform(PlatformKind kind);

    static int screenWidth();
    static int screenHeight();
    static float screenDpi();
    static void setScreen(int width, int height, float dpi);

    // Shader model level as an integer (45 for a GL 4.5 class device).
    static int graphicsShaderLevel();
    static void setGraphicsShaderLevel(int level);

    // The language of the locale environment unless set; nullopt goes back to the environment.
    static SystemLanguage systemLanguage();
    static void setSystemLanguage(std::optional<SystemLanguage> language);

    // Back to the defaults of a Linux desktop with a 1280 x 720 screen at 96 dpi, and resets the
    // rest of the system folder: device texts, display modes, application switches, the URL
    // launcher and the platform services.
    static void reset();
};

} // namespace platform
