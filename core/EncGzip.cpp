/*
 * Compresses a buffer in memory into a gzip stream with zlib. Both public functions go through
 * gzip(): GZipStreamCompress returns its stream unchanged, while StrToB64GZipped overwrites the
 * header and encodes the rest as text. A failure is logged in gzip() and reaches the caller as an
 * empty result.
 */
#include "core/EncGzip.h"

#include "core/EncBase64.h"
#include "platform/base/Log.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace KES::ENC_lib {
namespace {

constexpr int kGzipWindow = 15 + 16; // gzip wrapper without a gz_header: exactly 10 header bytes
constexpr std::size_t kHeaderLength = 10;

Bytes gzip(const uint8_t* data, std::size_t size) {
    if (size > std::numeric_limits<uInt>::max() / 2) { // keeps the bound within one write
        platform::Log::error("gzip: input too large for one write");
        return {};
    }
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        platform::Log::error("gzip: the compressor could not start");
        return {};
    }
    // The bound is asked for after deflateInit2, so it counts this stream's settings and wrapper;
    // that is why a single Z_FINISH call can complete the stream.
    Bytes out(deflateBound(&zs, static_cast<uLong>(size)));
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    std::size_t written = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        platform::Log::error("gzip: compression did not finish");
        return {};
    }
    out.resize(written);
    return out;
}

} // namespace

Bytes GZipStreamCompress(const Bytes& raw) {
    return gzip(raw.data(), raw.size());
}

std::string StrToB64GZipped(std::string_view StringToCompress) {
    Bytes z = gzip(reinterpret_cast<const uint8_t*>(StringToCompress.data()), StringToCompress.size());
    // Even empty text yields a header and a trailer, so fewer than 10 bytes means gzip() failed.
    // The test also keeps the fill below inside the buffer.
    if (z.size() < kHeaderLength) return {};
    std::fill(z.begin(), z.begin() + kHeaderLength, uint8_t{0x01});
    return Base64Encode(z);
}

} // namespace KES::ENC_lib
