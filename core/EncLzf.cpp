#include "core/EncLzf.h"

#include <liblzf/lzf.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace KES::ENC_lib {

Bytes LzfBlock::Compress(std::span<const uint8_t> data) {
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

Outcome<Bytes> LzfBlock::Decompress(std::span<const uint8_t> block, std::size_t maxOutput) {
    if (block.empty()) return Outcome<Bytes>::success({});
    if (block.size() > std::numeric_limits<unsigned>::max() / 2)
        return Outcome<Bytes>::failure("LZF block too long");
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
            return Outcome<Bytes>::success(std::move(out));
        }
        if (errno != E2BIG) return Outcome<Bytes>::failure("malformed LZF block");
        if (size >= maxOutput)
            return Outcome<Bytes>::failure("LZF block larger than " + std::to_string(maxOutput) + " bytes");
        size = std::min(size * 2, maxOutput);
    }
}

} // namespace KES::ENC_lib
