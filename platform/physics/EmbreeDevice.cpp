#include "platform/physics/EmbreeDevice.h"

#include "platform/base/Log.h"

#include <string>

namespace platform {
namespace {
void logDeviceError(void*, RTCError code, const char* text) {
    Log::error("Physics: ray tracing error " + std::to_string(static_cast<int>(code)) + ": " +
               (text ? text : "no text"));
}
} // namespace

RTCDevice embreeDevice() {
    static RTCDevice device = [] {
        // Builds run on the caller's thread: the meshes are small, and a pool of workers spinning
        // between builds costs more processor time than the builds themselves.
        RTCDevice made = rtcNewDevice("threads=1");
        if (!made) {
            Log::error("Physics: no ray tracing device: " +
                       std::to_string(static_cast<int>(rtcGetDeviceError(nullptr))));
            return made;
        }
        rtcSetDeviceErrorFunction(made, logDeviceError, nullptr);
        return made;
    }();
    return device;
}

} // namespace platform
