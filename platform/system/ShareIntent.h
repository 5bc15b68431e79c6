#pragma once
// Offering a file to other apps. Only Android has a share mechanism; the desktop has none, so
// start() logs and does nothing there. On the simulated Android profile the started intents are
// recorded, standing in for the system that would take them.
#include <string>
#include <vector>

namespace platform {

struct ShareIntent {
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraStream = "android.intent.extra.STREAM";

    std::string action;
    std::string streamExtraKey;
    std::string streamUri; // the "file://" address of the shared file
    std::string type;
};

class ShareIntents {
  public:
    // True when the intent was handed on (recorded on the Android profile).
    static bool start(const ShareIntent& intent);
    // The intents started on the Android profile since the last reset, oldest first.
    static const std::vector<ShareIntent>& started();
    static void reset();
};

} // namespace platform
