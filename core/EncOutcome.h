#pragma once
// The system's name for the shared result type of fallible calls, and the byte buffer the
// codecs work on.
#include "platform/base/Result.h"

#include <cstdint>
#include <vector>

namespace KES::ENC_lib {

using Bytes = std::vector<uint8_t>;

template <class T> using Outcome = platform::Result<T>;

} // namespace KES::ENC_lib
