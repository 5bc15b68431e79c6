#pragma once
// Writers of the cache files and the offline pack for tests, written from the byte layouts
// alone (not through the system's own writers), so that tests can compare golden bytes and
// build damaged files field by field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atlas::test {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text);
// Raw MD5 of the text's bytes.
Bytes md5Of(std::string_view text);
// The cache id of a pair created at `ticks`.
Bytes cacheIdAt(std::int64_t ticks);
// "cd:..,cwv:..,dh:..,x:.."
std::string resourceInfo(std::int64_t cd, std::string_view cwv, std::string_view dh, std::int64_t x);
// One 336-byte record: key, text (cut or zero-padded to 256), start as 8 little-endian bytes and
// length as 4, each field zero-padded to 32 bytes.
Bytes cacheRecord(const Bytes& key, std::string_view info, std::uint64_t start, std::uint32_t length);

// A pair of cache files built record by record.
class CachePairBuilder {
  public:
    explicit CachePairBuilder(std::int64_t idTicks = 1);
    // Appends the payload and a record for it; returns the payload's start.
    std::uint64_t add(std::string_view itemId, const Bytes& payload, std::string_view info);
    // A record as the system writes it: created at `cd` with `version` and `dataHash`.
    std::uint64_t add(std::string_view itemId, const Bytes& payload, std::int64_t cd,
                      std::string_view version, std::string_view dataHash = "");
    void addRecord(const Bytes& record) { inf.insert(inf.end(), record.begin(), record.end()); }

    Bytes cacheId;
    Bytes inf;
    Bytes dat;
};

// An offline pack: header, page list block, cache.dat and cache.inf behind their length fields.
class PackWriter {
  public:
    std::string header = "KEDATAOFFPACK";
    std::vector<std::pair<std::string, std::string>> pages; // URL, plain document; order kept
    std::string lineBreak = "\n";
    std::optional<Bytes> rawPageBlock; // used as the block instead of the compressed list
    Bytes cacheDat;
    Bytes cacheInf;
    std::optional<std::int32_t> l1, l2, l3; // written instead of the true lengths
    Bytes trailing;                         // bytes after the last section

    // "url|Base64(document)" + line break, per page.
    std::string pageListText() const;
    Bytes build() const;
};

// Writes bytes to an absolute path (creating or replacing it).
void writeFile(const std::string& path, const Bytes& bytes);
// The bytes of an absolute path; empty when it is missing.
Bytes readFile(const std::string& path);

} // namespace atlas::test
