#pragma once
// The recipient that a caller names for a request: any object (a scene record, a text, a tissue
// number, a browser item...). It only travels with the request and is printed by logs; the
// receivers that get the resource are registered by the resource lookup.
#include <any>
#include <string>
#include <utility>

namespace KES::ENLACER_lib {

class Recipiente {
  public:
    Recipiente() = default;
    // Explicit, so that a text argument never turns into a recipient by accident.
    template <class T> explicit Recipiente(T value) : value_(std::move(value)) {}

    bool has_value() const noexcept { return value_.has_value(); }
    // The held object when it has type T, else nullptr.
    template <class T> const T* get() const noexcept { return std::any_cast<T>(&value_); }
    // For logs: "none", or the held type's compiler name. Never fails.
    std::string Describe() const { return has_value() ? std::string(value_.type().name()) : "none"; }

  private:
    std::any value_;
};

} // namespace KES::ENLACER_lib
