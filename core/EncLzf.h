#pragma once
// One raw LZF block in liblzf's format: no header, no stored length. The decompressor finds the
// size itself, starting at twice the block length and doubling while the output does not fit,
// up to the caller's limit; a malformed block is an error.
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace KES::ENC_lib {

class LzfBlock {
  public:
    // Empty data (and data over 1 GiB, which no caller has) gives an empty block.
    static Bytes Compress(std::span<const uint8_t> data);
    // An empty block gives empty data. Fails for a malformed block or one whose data would
    // exceed `maxOutput` bytes.
    static platform::Result<Bytes> Decompress(std::span<const uint8_t> block, std::size_t maxOutput);
    // The same, for a reader that only looks at the data: when `maxOutput` allows it, the data
    // stays in a buffer the thread keeps (valid until this thread's next decompression) and is
    // not copied out; otherwise it is in `storage`.
    static platform::Result<std::span<const uint8_t>> DecompressView(std::span<const uint8_t> block,
                                                                     std::size_t maxOutput, Bytes& storage);
};

} // namespace KES::ENC_lib
