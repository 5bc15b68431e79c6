#pragma once
// One raw LZF block in liblzf's format: no header, no stored length. The decompressor finds the
// size itself, starting at twice the block length and doubling while the output does not fit,
// up to a cap; a malformed block is an error.
#include "core/EncOutcome.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace KES::MESHES_lib {

class LzfBlock {
  public:
    // The largest a valid binary mesh can be (64000 vertices with every block, 64000 triangles).
    static constexpr std::size_t kMaxMeshBytes = 15 + 40 + 17 * 64000 + 6 * 64000;

    // Empty data (and data over 1 GiB, which no caller has) gives an empty block.
    static ENC_lib::Bytes Compress(std::span<const uint8_t> data);
    // An empty block gives empty data. Fails for a malformed block or one whose data would
    // exceed `maxOutput` bytes.
    static ENC_lib::Outcome<ENC_lib::Bytes> Decompress(std::span<const uint8_t> block,
                                                       std::size_t maxOutput = kMaxMeshBytes);
};

} // namespace KES::MESHES_lib
