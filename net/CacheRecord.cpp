/*
 * Converts between the 336 bytes of a cache.inf record and the values they hold. EncodeRecord
 * starts from zeros and lays key, text, start and length at their fixed offsets; DecodeRecord
 * reads them back, leaving the numbers to DecodeRange, which can also be called alone. NewCacheId
 * and Record0 make the id of a new pair and the record that carries it.
 */
#include "net/CacheRecord.h"

#include "core/EncDigest.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace KES::CACHE_lib {
namespace {

// Lowest byte first: 300 in 4 bytes becomes 2C 01 00 00. The caller keeps `at + bytes` within
// `out`.
void PutLittleEndian(ENC_lib::Bytes& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLittleEndian(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        // Same value as the loop below in a single load; memcpy because the field need not be
        // aligned.
        if (bytes == 8 && at + 8 <= in.size()) {
            std::uint64_t value;
            std::memcpy(&value, in.data() + at, 8);
            return value;
        }
    }
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t{in[at + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
}

} // namespace

ENC_lib::Bytes EncodeRecord(std::span<const std::uint8_t> key, std::string_view info, std::int64_t start,
                            std::int64_t length) {
    ENC_lib::Bytes record(stacksize, 0);
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), stacksize_hash), record.begin());
    std::copy_n(info.begin(), std::min<std::size_t>(info.size(), stacksize_info),
                record.begin() + offset_info);
    PutLittleEndian(record, offset_datstart, static_cast<std::uint64_t>(start), 8);
    // Only the low 32 bits are kept; the other 28 bytes of the field stay zero.
    PutLittleEndian(record, offset_datlong, static_cast<std::uint32_t>(length), 4);
    return record;
}

dat_header DecodeRecord(std::span<const std::uint8_t> record, std::int64_t position) {
    dat_header header;
    if (record.size() < static_cast<std::size_t>(stacksize)) return header;
    header.hash.assign(record.begin(), record.begin() + stacksize_hash);
    header.position = position;
    header.informacion_externa = SplitInfo(record.subspan(offset_info, stacksize_info));
    const CacheRange range = DecodeRange(record);
    header.dat_START = range.start;
    header.dat_LONGITUD = range.length;
    return header;
}

CacheRange DecodeRange(std::span<const std::uint8_t> record) {
    // The unsigned values are read as signed: a length field of FF FF FF FF gives -1, not
    // 4294967295.
    return CacheRange{static_cast<std::int64_t>(GetLittleEndian(record, offset_datstart, 8)),
                      static_cast<std::int32_t>(GetLittleEndian(record, offset_datlong, 4))};
}

ENC_lib::Bytes NewCacheId(std::int64_t ticks) {
    return ENC_lib::Md0Sum_Bytes("KestrovaCacheID" + std::to_string(ticks));
}

ENC_lib::Bytes Record0(std::span<const std::uint8_t> cacheId) {
    return EncodeRecord(cacheId, WidthsInfoText(), 0, 0);
}

} // namespace KES::CACHE_lib
