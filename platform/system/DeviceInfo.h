#pragma once
// Descriptions of the device as text, read once from the system; each can be set for tests.
#include <optional>
#include <string>

namespace platform {

class DeviceInfo {
  public:
    // E.g. "Linux 6.1.0-13-amd64 (Debian GNU/Linux 12)"; "Linux" when nothing more is known.
    static std::string operatingSystem();
    // The machine's product name; "Unknown device" when the firmware does not tell.
    static std::string deviceModel();
    // The processor's model name; "Unknown processor" when not found.
    static std::string processorType();
    static int processorCount();
    // Set by the drawing layer once a context exists; "Unknown graphics device" before that.
    static std::string graphicsDeviceName();
    static void setGraphicsDeviceName(std::string name);

    // Overrides for tests; nullopt goes back to what the system says.
    static void setOperatingSystem(std::optional<std::string> text);
    static void setDeviceModel(std::optional<std::string> text);
    static void setProcessorType(std::optional<std::string> text);
    static void reset();
};

} // namespace platform
