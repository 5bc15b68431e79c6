#include "browser/BwIdentity.h"

#include <atomic>

namespace KES::BROWSER_lib {
namespace {
std::atomic<uint64_t> counter{0};
uint64_t next() {
    return ++counter;
}
} // namespace

BwIdentity::BwIdentity() : number_(next()) {}
// A copy is another object and gets its own number.
BwIdentity::BwIdentity(const BwIdentity&) : number_(next()) {}

} // namespace KES::BROWSER_lib
