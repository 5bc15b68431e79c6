/*
 * Tells platforms with a disk cache from those without; a value outside the listed kinds falls
 * through the switch and counts as without.
 */
#include "net/CachePlatform.h"

#include "platform/system/SystemInfo.h"

namespace KES::CACHE_lib {

bool SuitablePlatform() {
    switch (platform::SystemInfo::platform()) {
    case platform::PlatformKind::LinuxDesktop:
    case platform::PlatformKind::Android:
    case platform::PlatformKind::IPhone:
    case platform::PlatformKind::Editor:
        return true;
    case platform::PlatformKind::WebPage:
        return false;
    }
    return false;
}

} // namespace KES::CACHE_lib
