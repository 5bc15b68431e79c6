// gzip-then-Base64: what the server sees is ten 0x01 bytes, then a deflate body and the trailer.
#include "core/EncGzip.h"
#include "core/EncBase64.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {
using namespace KES::ENC_lib;

// Inflates a raw deflate body as the receiver does after skipping the header.
std::string inflateRaw(const uint8_t* data, std::size_t size) {
    z_stream zs{};
    // Negative window bits tell zlib to expect a bare deflate body with no zlib or gzip header,
    // which is why callers pass a pointer just past the ten header bytes.
    EXPECT_EQ(inflateInit2(&zs, -15), Z_OK);
    std::string out(1 << 16, '\0');
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH has to reach the end of the stream in this one call, so the inflated text must fit
    // the 64 KiB buffer. The longest listing here is 5002 bytes.
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    std::size_t consumed = zs.total_in;
    inflateEnd(&zs);
    EXPECT_EQ(size - consumed, 8u) << "the 8-byte trailer follows the body";
    return out;
}

uint32_t readLE32(const uint8_t* p) {
    // The top byte is widened first because a uint8_t promotes to int, and 0x80 or more shifted
    // left by 24 does not fit a 32-bit int.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

TEST(EncGzip, HeaderIsTenOnesAndTheRestInflatesBack) {
    const std::string listings[] = {"", "a", "DownloadMESH|m_1?abc,m_2$DownloadTEXTURE|t_9",
                                    std::string(5000, 'x') + "\xC3\xB1"};
    for (const auto& text : listings) {
        auto decoded = Base64Decode(StrToB64GZipped(text));
        ASSERT_TRUE(decoded.ok());
        const Bytes& z = decoded.value;
        // 18 is the ten-byte header plus the eight-byte trailer. The ASSERT keeps the pointer
        // arithmetic below inside the buffer.
        ASSERT_GE(z.size(), 18u);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(z[i], 0x01) << "byte " << i;
        EXPECT_EQ(inflateRaw(z.data() + 10, z.size() - 10), text);
        const uint8_t* trailer = z.data() + z.size() - 8;
        // The trailer describes the text before compression: its CRC-32 first, then its length,
        // both little-endian. For "a" the last four bytes are 01 00 00 00.
        EXPECT_EQ(readLE32(trailer),
                  crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
        EXPECT_EQ(readLE32(trailer + 4), text.size());
    }
}

TEST(EncGzip, PlainGzipHasTheStandardTenByteHeader) {
    Bytes z = GZipStreamCompress(Bytes{'h', 'i'});
    ASSERT_GE(z.size(), 18u);
    EXPECT_EQ(z[0], 0x1f);
    EXPECT_EQ(z[1], 0x8b);
    EXPECT_EQ(z[2], 8);
    // In gzip, set bits in the flag byte announce extra header fields such as a file name, which
    // would push the deflate body beyond offset 10.
    EXPECT_EQ(z[3], 0) << "no optional header fields, so the header is exactly ten bytes";
}

} // namespace
