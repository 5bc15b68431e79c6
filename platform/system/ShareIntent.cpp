/*
 * Accepts a share only while SystemInfo reports Android, where a copy of the intent joins a
 * process-wide list; on other platforms it logs, records nothing and returns false.
 */
#include "platform/system/ShareIntent.h"

#include "platform/base/Log.h"
#include "platform/system/SystemInfo.h"

namespace platform {

namespace {
std::vector<ShareIntent>& Started() {
    static std::vector<ShareIntent> intents;
    return intents;
}
} // namespace

bool ShareIntents::start(const ShareIntent& intent) {
    if (SystemInfo::platform() != PlatformKind::Android) {
        Log::message("Share: this platform has no share mechanism; nothing offered");
        return false;
    }
    Started().push_back(intent);
    return true;
}

const std::vector<ShareIntent>& ShareIntents::started() {
    return Started();
}

void ShareIntents::reset() {
    Started().clear();
}

} // namespace platform
