#include "core/EncUniqueName.h"

#include "platform/base/LocalClock.h"

#include <atomic>
#include <cstdint>

namespace KES::ENC_lib {
namespace {
// 64 bits so that a long run never wraps into repeated ids.
std::atomic<int64_t> unique_index{0};
} // namespace

std::string Generate_Unique_Name(std::string_view initaltext) {
    int64_t index = ++unique_index;
    std::string id(initaltext);
    id += std::to_string(platform::LocalClock::nowTicks());
    id += std::to_string(index);
    return id;
}

} // namespace KES::ENC_lib
