#pragma once
// Identity numbers that name sections and items in download receivers. One process-wide
// counter that never repeats, so a number is unique among live objects; its text is invariant
// decimal whatever the user's locale.
#include <cstdint>
#include <string>

namespace KES::BROWSER_lib {

class BwIdentity {
  public:
    BwIdentity();
    BwIdentity(const BwIdentity&);
    BwIdentity& operator=(const BwIdentity&) { return *this; } // an object keeps its number
    uint64_t number() const { return number_; }
    std::string text() const { return std::to_string(number_); }

  private:
    uint64_t number_;
};

} // namespace KES::BROWSER_lib
