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
    // The machine's host name; nullopt when the system does not tell.
    static std::optional<std::string> deviceName();
    // Facts of the graphics device that the drawing layer knows once a context exists; each is
    // nullopt until then (or where the driver does not say).
    struct GraphicsFacts {
        std::optional<int> deviceId, vendorId, memoryMB, maxTextureSize;
        std::optional<std::string> vendor, version;
    };
    static const GraphicsFacts& graphicsFacts();
    static void setGraphicsFacts(GraphicsFacts facts);

    // Overrides for tests; nullopt goes back to what the system says.
    static void setOperatingSystem(std::optional<std::string> text);
    static void setDeviceModel(std::optional<std::string> text);
    static void setProcessorType(std::optional<std::string> text);
    static void setDeviceName(std::optional<std::string> text);
    static void reset();
};

} // namespace platform
