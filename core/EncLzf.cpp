/*
 * Packs and unpacks raw LZF blocks through liblzf, which answers 0 when it fails. Decompression
 * takes one of two paths by the caller's limit: up to kScratchLimit the block is unpacked once
 * into a buffer kept by the thread, above it into a new buffer that grows on each retry.
 * Decompress and DecompressView share the thread's buffer, so a call to either with a small limit
 * overwrites what an earlier view on that thread points to.
 */
#include "core/EncLzf.h"
#include "platform/base/Result.h"

#include <liblzf/lzf.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <vector>

namespace KES::ENC_lib {

Bytes LzfBlock::Compress(std::span<const uint8_t> data) {
    // A quarter of the unsigned range leaves room for the starting size and one more doubling:
    // with 32 bits, input below 2^30 starts with output below 2^31 and retries below 2^32, which
    // still fits the length liblzf takes.
    if (data.empty() || data.size() > std::numeric_limits<unsigned>::max() / 4) return {};
    // lzf_compress answers 0 when the output does not fit; incompressible data grows by at most
    // one byte in 32, so the doubling ends quickly.
    Bytes out(std::max<std::size_t>(data.size() * 2, 64));
    for (;;) {
        const unsigned n = lzf_compress(data.data(), static_cast<unsigned>(data.size()), out.data(),
                                        static_cast<unsigned>(out.size()));
        if (n > 0) {
            out.resize(n);
            return out;
        }
        out.resize(out.size() * 2);
    }
}

namespace {

// Blocks that may grow to at most this much are decompressed once, into a buffer kept by the
// thread, and copied out at their real size: no retries at doubling sizes, no clearing.
constexpr std::size_t kScratchLimit = 8u << 20;

// The block decompressed into the thread's buffer.
platform::Result<std::span<const uint8_t>> DecompressToScratch(std::span<const uint8_t> block,
                                                               std::size_t maxOutput) {
    using Result = platform::Result<std::span<const uint8_t>>;
    // Grows to the largest limit seen on this thread and is not shrunk afterwards. Both callers
    // test kScratchLimit first, so it holds at most 8 MiB per thread, and being thread-local it
    // needs no lock.
    thread_local std::vector<uint8_t> scratch;
    const std::size_t size = std::max<std::size_t>(maxOutput, 1);
    if (scratch.size() < size) scratch.resize(size);
    // Malformed input and output that does not fit both come back as 0, and only errno tells them
    // apart. It is cleared first so that an E2BIG left by an earlier call is not taken for this
    // one's.
    errno = 0;
    const unsigned n = lzf_decompress(block.data(), static_cast<unsigned>(block.size()), scratch.data(),
                                      static_cast<unsigned>(size));
    if (n > 0) return Result::success(std::span<const uint8_t>(scratch.data(), n));
    if (errno != E2BIG) return Result::failure("malformed LZF block");
    return Result::failure("LZF block larger than " + std::to_string(maxOutput) + " bytes");
}

platform::Result<Bytes> DecompressOnce(std::span<const uint8_t> block, std::size_t maxOutput) {
    auto view = DecompressToScratch(block, maxOutput);
    if (!view) return platform::Result<Bytes>::failure(view.error);
    // The copy frees the result from the thread's buffer, which the next call reuses.
    return platform::Result<Bytes>::success(Bytes(view.value.begin(), view.value.end()));
}

} // namespace

platform::Result<Bytes> LzfBlock::Decompress(std::span<const uint8_t> block, std::size_t maxOutput) {
    if (block.empty()) return platform::Result<Bytes>::success({});
    if (block.size() > std::numeric_limits<unsigned>::max() / 2)
        return platform::Result<Bytes>::failure("LZF block too long");
    if (maxOutput <= kScratchLimit) return DecompressOnce(block, maxOutput);
    // A 3 MiB block with a 20 MiB limit is tried at 6, 12 and then 20 MiB, since 24 is cut to the
    // limit. Only a failure at the limit itself is reported as too large.
    std::size_t size =
        std::min(std::max<std::size_t>(block.size() * 2, 64), std::max<std::size_t>(maxOutput, 1));
    Bytes out;
    for (;;) {
        out.resize(size);
        errno = 0;
        const unsigned n = lzf_decompress(block.data(), static_cast<unsigned>(block.size()), out.data(),
                                          static_cast<unsigned>(out.size()));
        if (n > 0) {
            out.resize(n);
            return platform::Result<Bytes>::success(std::move(out));
        }
        if (errno != E2BIG) return platform::Result<Bytes>::failure("malformed LZF block");
        if (size >= maxOutput)
            return platform::Result<Bytes>::failure("LZF block larger than " + std::to_string(maxOutput) +
                                                    " bytes");
        size = std::min(size * 2, maxOutput);
    }
}

platform::Result<std::span<const uint8_t>> LzfBlock::DecompressView(std::span<const uint8_t> block,
                                                                    std::size_t maxOutput, Bytes& storage) {
    using Result = platform::Result<std::span<const uint8_t>>;
    // Empty and overlong blocks are left to Decompress, which answers them without calling liblzf.
    if (!block.empty() && block.size() <= std::numeric_limits<unsigned>::max() / 2 &&
        maxOutput <= kScratchLimit)
        return DecompressToScratch(block, maxOutput);
    auto out = Decompress(block, maxOutput);
    if (!out) return Result::failure(out.error);
    storage = std::move(out.value);
    // The span is taken after the move, so it points into the caller's `storage` and is valid only
    // while that is neither changed nor destroyed.
    return Result::success(std::span<const uint8_t>(storage));
}

} // namespace KES::ENC_lib
