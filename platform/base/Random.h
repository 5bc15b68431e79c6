#pragma once
// The seedable random source of the frame loop. Not for keys: those come from the
// operating system's secure generator.
#include <cstdint>
#include <optional>

namespace platform {

class Random {
  public:
    static void seed(uint64_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [0, 1).
    static double unit();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float range(float min, float max);
    // Makes value() return `v` until cleared with std::nullopt (tests of rare draws).
    static void setFixedValue(std::optional<float> v);
};

} // namespace platform
