#pragma once
// The result of a conversion that can fail on outside data: the value, or why it failed. Used
// instead of exceptions so that no failure leaves the subsystem uncaught.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace KES::ENC_lib {

using Bytes = std::vector<uint8_t>;

template <class T> struct Outcome {
    T value{};
    std::string error; // empty on success

    bool ok() const noexcept { return error.empty(); }
    explicit operator bool() const noexcept { return ok(); }

    static Outcome success(T v) { return Outcome{std::move(v), {}}; }
    static Outcome failure(std::string why) { return Outcome{T{}, std::move(why)}; }
};

} // namespace KES::ENC_lib
