#pragma once
// Local wall-clock time as ticks: 100-nanosecond intervals since 1 January of year 1, local time.
// Tests pin it with setFake so that generated ids and dates are reproducible.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct LocalDateTime {
    int year, month, day, hour, minute, second;
};

class LocalClock {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    static int64_t nowTicks();
    static LocalDateTime now();
    // "yyyy-MM-dd HH:mm:ss"
    static std::string nowText();

    static int64_t ticksFromDateTime(const LocalDateTime& t);
    static LocalDateTime dateTimeFromTicks(int64_t ticks);

    // A fake clock: every read returns `ticks`; std::nullopt returns to the real clock.
    static void setFake(std::optional<int64_t> ticks);
    static void advanceFake(int64_t ticks);
};

} // namespace platform
