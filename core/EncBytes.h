#pragma once
// The byte buffer the codecs work on.
#include <cstdint>
#include <vector>

namespace KES::ENC_lib {

using Bytes = std::vector<uint8_t>;

} // namespace KES::ENC_lib
