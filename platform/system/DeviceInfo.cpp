/*
 * Answers questions about the machine, preferring an override kept in the shared state over what
 * system files and calls report. The operating system, model and processor texts are looked up
 * once, on first use, and stay in function-local statics, so reset() drops overrides without
 * reading those sources again. The host name is asked for at each call instead, and the graphics
 * values are whatever the setters last stored.
 */
#include "platform/system/DeviceInfo.h"

#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {
struct State {
    std::optional<std::string> operatingSystem;
    std::optional<std::string> deviceModel;
    std::optional<std::string> processorType;
    std::string graphicsDevice = "Unknown graphics device";
    // The outer level tells whether an override was given and the inner one is the answer itself.
    // After setDeviceName(nullopt) the outer level is filled, so deviceName() returns nullopt
    // without asking the system; reset() empties the outer level.
    std::optional<std::optional<std::string>> deviceName;
    DeviceInfo::GraphicsFacts graphics;
};
State state;

std::string trimmed(std::string text) {
    const char* blanks = " \t\r\n\"";
    auto first = text.find_first_not_of(blanks);
    // Text of nothing but blanks and quotes must leave here, because substr() throws when its
    // start is npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The value of the first line "<key><separator>value" of a small system file.
std::string fieldOf(const char* file, const std::string& key, char separator) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The split is at the first separator, so later ones stay in the value. Trimming the key
        // makes "model name" match although /proc/cpuinfo puts a tab before the colon. A file that
        // cannot be opened yields no lines and ends in the empty result.
        auto at = line.find(separator);
        if (at != std::string::npos && trimmed(line.substr(0, at)) == key)
            return trimmed(line.substr(at + 1));
    }
    return {};
}

std::string firstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return trimmed(line);
}

std::string systemOperatingSystem() {
    utsname names{};
    std::string text = "Linux";
    // When uname() fails the plain "Linux" stays, and the distribution can still be appended to
    // it.
    if (::uname(&names) == 0) text = std::string(names.sysname) + " " + names.release;
    std::string distribution = fieldOf("/etc/os-release", "PRETTY_NAME", '=');
    return distribution.empty() ? text : text + " (" + distribution + ")";
}
} // namespace

std::string DeviceInfo::operatingSystem() {
    static const std::string fromSystem = systemOperatingSystem();
    return state.operatingSystem.value_or(fromSystem);
}

std::string DeviceInfo::deviceModel() {
    static const std::string fromSystem = [] {
        std::string name = firstLine("/sys/devices/virtual/dmi/id/product_name");
        return name.empty() ? std::string("Unknown device") : name;
    }();
    return state.deviceModel.value_or(fromSystem);
}

std::string DeviceInfo::processorType() {
    static const std::string fromSystem = [] {
        std::string name = fieldOf("/proc/cpuinfo", "model name", ':');
        return name.empty() ? std::string("Unknown processor") : name;
    }();
    return state.processorType.value_or(fromSystem);
}

int DeviceInfo::processorCount() {
    // The library may return 0 when it cannot tell the count; callers then get 1.
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::string DeviceInfo::graphicsDeviceName() {
    return state.graphicsDevice;
}
void DeviceInfo::setGraphicsDeviceName(std::string name) {
    state.graphicsDevice = std::move(name);
}
std::optional<std::string> DeviceInfo::deviceName() {
    if (state.deviceName) return *state.deviceName;
    char name[256] = {};
    // The buffer starts zeroed and its last byte is withheld from the call, so the name is
    // terminated even if it was cut short.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == 0) return std::nullopt;
    return std::string(name);
}
void DeviceInfo::setDeviceName(std::optional<std::string> text) {
    state.deviceName = std::move(text);
}
const DeviceInfo::GraphicsFacts& DeviceInfo::graphicsFacts() {
    return state.graphics;
}
void DeviceInfo::setGraphicsFacts(GraphicsFacts facts) {
    state.graphics = std::move(facts);
}
void DeviceInfo::setOperatingSystem(std::optional<std::string> text) {
    state.operatingSystem = std::move(text);
}
void DeviceInfo::setDeviceModel(std::optional<std::string> text) {
    state.deviceModel = std::move(text);
}
void DeviceInfo::setProcessorType(std::optional<std::string> text) {
    state.processorType = std::move(text);
}
void DeviceInfo::reset() {
    state = State{};
}

} // namespace platform
