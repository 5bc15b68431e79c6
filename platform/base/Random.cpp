/*
 * Draws random numbers from one process-wide 64-bit Mersenne Twister. It starts from a fixed seed,
 * so a run that does not call seed() repeats the same sequence, and one extra draw shifts the
 * results after it.
 */
#include "platform/base/Random.h"

#include <random>

namespace platform {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 e(0x5eed5eedULL);
    return e;
}

std::optional<float> fixedValue;

} // namespace

void Random::setFixedValue(std::optional<float> v) {
    fixedValue = v;
}

void Random::seed(uint64_t s) {
    engine().seed(s);
}

float Random::value() {
    // A fixed value leaves the engine where it is; it also steers the float range(), but not
    // unit() or the integer range().
    if (fixedValue) return *fixedValue;
    // 2^24 + 1 equally likely steps so that exactly 1 can come out.
    constexpr uint64_t steps = (1u << 24);
    uint64_t r = engine()() % (steps + 1);
    return static_cast<float>(static_cast<double>(r) / static_cast<double>(steps));
}

double Random::unit() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: from INT_MIN to INT_MAX the span is 4294967295, too much for an
    // int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine()() % span));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace platform
