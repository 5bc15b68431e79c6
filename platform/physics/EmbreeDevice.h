#pragma once
// The one ray-tracing device of the process. Its errors go to the log.
#include <embree3/rtcore.h>

namespace platform {

// Made on first use and kept until the process ends, so that no world outlives it; nullptr
// (after an error log) when the library cannot make one.
RTCDevice embreeDevice();

} // namespace platform
