#pragma once
// Values by slot number with one question answered in logarithmic time: the lowest slot whose
// value is above a bound. Lets the package builder find the first package in slot order that
// still has room, however many full packages come before it.
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace KES::ENLACER_lib {

class MaxSlotTree {
  public:
    static constexpr long long kNone = std::numeric_limits<long long>::min();

    // Sets the value of `slot` (kNone clears it); the tree grows as needed. Never fails.
    void Set(std::size_t slot, long long value);
    void Clear(std::size_t slot) { Set(slot, kNone); }
    // The value of `slot`, kNone when it holds none.
    long long Get(std::size_t slot) const;
    // The lowest slot whose value is above `bound`, or nullopt.
    std::optional<std::size_t> FirstAbove(long long bound) const;

  private:
    void Grow(std::size_t slots);
    std::size_t leaves_ = 0;
    std::vector<long long> tree_; // 1-based heap: node i has children 2i and 2i + 1
};

} // namespace KES::ENLACER_lib
