/*
 * Reads a stream to its end by growing one buffer a chunk at a time and finally cutting it to the
 * bytes that arrived.
 */
#include "core/EncStream.h"
#include "platform/base/Result.h"

namespace KES::ENC_lib {

platform::Result<Bytes> ReadFully(std::istream& stream, int maximum_expected_length) {
    const std::size_t chunk =
        maximum_expected_length > 0 ? static_cast<std::size_t>(maximum_expected_length) : 65536;
    Bytes all;
    std::size_t used = 0;
    while (true) {
        all.resize(used + chunk);
        stream.read(reinterpret_cast<char*>(all.data() + used), static_cast<std::streamsize>(chunk));
        auto got = static_cast<std::size_t>(stream.gcount());
        used += got;
        // A short last chunk sets failbit together with eofbit, so fail() counts as an error only
        // without eof().
        if (stream.bad() || (stream.fail() && !stream.eof()))
            return platform::Result<Bytes>::failure("read error in the stream");
        if (got == 0 || stream.eof()) break;
    }
    all.resize(used);
    return platform::Result<Bytes>::success(std::move(all));
}

} // namespace KES::ENC_lib
