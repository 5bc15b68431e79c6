#pragma once
// The result of a call that can fail on outside data: the value, or why it failed. Both layers
// use it instead of exceptions, so that no failure leaves a subsystem uncaught, and a caller
// that drops one gets a warning. std::optional stays for a plain "absent" with nothing to say.
#include <string>
#include <utility>

namespace platform {

template <class T> struct [[nodiscard]] Result {
    T value{};
    std::string error; // empty on success

    [[nodiscard]] bool ok() const noexcept { return error.empty(); }
    explicit operator bool() const noexcept { return ok(); }

    static Result success(T v) { return Result{std::move(v), {}}; }
    // `why` must not be empty: an empty reason reads as success.
    static Result failure(std::string why) { return Result{T{}, std::move(why)}; }
};

} // namespace platform
