/*
 * Lays out cache files and offline packs byte by byte. The pair builder grows its data and index
 * together, each record pointing at a payload by its offset, and the finished pair can be put into
 * a pack as two of its three sections. Lengths and blocks can be overridden to build damaged
 * files.
 */
#include "support/system/PackWriter.h"

#include "core/EncBase64.h"
#include "core/EncDigest.h"

#include <liblzf/lzf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace atlas::test {
namespace {

// Lowest byte first: 272 (0x110) in 4 bytes becomes 10 01 00 00. The caller must have sized the
// buffer already.
void putLittleEndian(Bytes& out, std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Takes a signed length so that tests can write negative ones: -1 gives four FF bytes, followed by
// 28 zero bytes.
void appendField(Bytes& out, std::int32_t length) {
    const std::size_t at = out.size();
    out.resize(at + 32, 0);
    putLittleEndian(out, at, static_cast<std::uint32_t>(length), 4);
}

Bytes compress(const std::string& text) {
    // No pages means a block of zero bytes, not a compressed empty text.
    if (text.empty()) return {};
    // Text that does not compress comes out longer than it went in, and lzf_compress returns 0
    // when the room runs out, hence the spare space.
    Bytes out(text.size() * 2 + 64);
    const unsigned n = lzf_compress(text.data(), static_cast<unsigned>(text.size()), out.data(),
                                    static_cast<unsigned>(out.size()));
    if (n == 0) throw std::runtime_error("lzf_compress failed");
    out.resize(n);
    return out;
}

} // namespace

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes md5Of(std::string_view text) {
    return KES::ENC_lib::Md0Sum_Bytes(text);
}

Bytes cacheIdAt(std::int64_t ticks) {
    return md5Of("KestrovaCacheID" + std::to_string(ticks));
}

std::string resourceInfo(std::int64_t cd, std::string_view cwv, std::string_view dh, std::int64_t x) {
    return "cd:" + std::to_string(cd) + ",cwv:" + std::string(cwv) + ",dh:" + std::string(dh) +
           ",x:" + std::to_string(x);
}

Bytes cacheRecord(const Bytes& key, std::string_view info, std::uint64_t start, std::uint32_t length) {
    // Offsets add up from the field sizes: key 0 to 15, text 16 to 271, start from 272, length
    // from 304, end at 336. A short key or text leaves zeros behind it.
    Bytes record(336, 0);
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), 16), record.begin());
    std::copy_n(info.begin(), std::min<std::size_t>(info.size(), 256), record.begin() + 16);
    putLittleEndian(record, 272, start, 8);
    putLittleEndian(record, 304, length, 4);
    return record;
}

// Both files open with the cache id, the index inside a full record. The data file's 16 bytes of
// id put the first payload at offset 16.
CachePairBuilder::CachePairBuilder(std::int64_t idTicks) : cacheId(cacheIdAt(idTicks)) {
    inf = cacheRecord(cacheId, "sh:16,si:256,sds:32,sdl:32", 0, 0);
    dat = cacheId;
}

std::uint64_t CachePairBuilder::add(std::string_view itemId, const Bytes& payload, std::string_view info) {
    // Must be taken before the append, since the old end of the data is the payload's start.
    const std::uint64_t start = dat.size();
    dat.insert(dat.end(), payload.begin(), payload.end());
    addRecord(cacheRecord(md5Of(itemId), info, start, static_cast<std::uint32_t>(payload.size())));
    return start;
}

std::uint64_t CachePairBuilder::add(std::string_view itemId, const Bytes& payload, std::int64_t cd,
                                    std::string_view version, std::string_view dataHash) {
    return add(itemId, payload, resourceInfo(cd, version, dataHash, cd + 60LL * 864000000000LL));
}

std::string PackWriter::pageListText() const {
    std::string text;
    // A page "a" with the document "hi" gives "a|aGk=" and the line break, which the last page
    // gets too.
    for (const auto& [url, document] : pages)
        text += url + "|" + KES::ENC_lib::UTF8ToBase64(document) + lineBreak;
    return text;
}

Bytes PackWriter::build() const {
    Bytes out(128, 0);
    std::copy_n(header.begin(), std::min<std::size_t>(header.size(), 128), out.begin());
    const Bytes block = rawPageBlock ? *rawPageBlock : compress(pageListText());
    // An override changes the length field alone; the section's bytes are still written in full.
    // With no pages, sections or trailing bytes the pack is 128 + 3 x 32 = 224 bytes.
    const std::pair<const Bytes*, std::optional<std::int32_t>> sections[] = {
        {&block, l1}, {&cacheDat, l2}, {&cacheInf, l3}};
    for (const auto& [section, length] : sections) {
        appendField(out, length.value_or(static_cast<std::int32_t>(section->size())));
        out.insert(out.end(), section->begin(), section->end());
    }
    out.insert(out.end(), trailing.begin(), trailing.end());
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A missing file and an empty one give the same result.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace atlas::test
