#pragma once
// The in-memory index of cache.inf: a flat open-addressed table keyed on the 16 raw MD5 bytes
// of each record's key. An entry is 32 bytes: the key, where its record is kept, and what a hit
// test needs of it (payload range, version), so that a hit touches one entry and not the record.
// A record handed to `insert` is kept beside the table without its zero padding (a tenth of its
// 336 bytes, typically); the rest of its text is read from there when it is asked for.
#include "core/EncBytes.h"
#include "net/CacheLayout.h"
#include "net/CacheTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KES::CACHE_lib {

class CacheIndexTable {
  public:
    using Key = std::array<std::uint8_t, 16>;

    // Empties the table and drops the records. The storage stays, for the next build. Never fails.
    void clear();
    // The cache.inf bytes that entries inserted without their record point into, and the
    // creation date of a record whose creation text is not a number. Keeps the entries. Never fails.
    void setRecords(ENC_lib::Bytes records, std::int64_t creationFallback);
    // Room for `count` entries without growing. Never fails.
    void reserve(std::size_t count);
    // Starts loading the slot where the key's probe begins: a build calls it some records
    // ahead, so that the table's memory is fetched while earlier records are indexed. Never fails.
    void prefetch(const Key& key) const;
    // Indexes the record at `position` (a whole number of records in) under `key`; false
    // (nothing changed) when the key is already indexed, or when the kept records would pass
    // 32 GiB (a cache.inf of some 40 GB). With the record's bytes, its range and
    // version are kept in the entry and the record beside the table; without, a hit reads them
    // from the records set by `setRecords`. Never fails.
    bool insert(const Key& key, std::int64_t position, std::span<const std::uint8_t> record = {});
    // What the record under the key holds, read from its bytes; none when it is not indexed.
    // Never fails.
    std::optional<State> find(const Key& key) const;
    // What a hit test needs of the record under the key: its payload range, version and, when
    // `withDataHash`, its data hash (else left empty when the record holds none). False when the
    // key is not indexed. Never fails.
    struct Hit {
        CacheRange range;
        std::string version;
        std::string dataHash;
    };
    bool hit(const Key& key, Hit& out, bool withDataHash = true) const;
    bool contains(const Key& key) const;
    // The same for the Base64 text of a key (a text that is not 16 bytes of Base64 is no key).
    bool contains(std::string_view base64Key) const;
    // Number of entries taken out (0 or 1). Never fails.
    std::size_t erase(const Key& key);
    std::size_t erase(std::string_view base64Key);
    std::size_t size() const { return count_; }

  private:
    struct Entry {
        Key key{};
        // 0: the slot is free. A kept record: 1 + where it is kept, in 8-byte units; else 1 + the
        // record's number.
        std::uint32_t record = 0;
        std::uint32_t start = 0;
        std::int32_t length = 0;
        std::uint16_t version = 0; // 1 + its place in versions_; 0: read the record on a hit
        std::uint16_t flags = 0;
        bool free() const { return record == 0; }
    };
    static_assert(sizeof(Entry) == 32, "two entries to a cache line");
    using RecordBytes = std::array<std::uint8_t, stacksize>;
    std::int64_t positionOf(const Entry& e) const;
    // The record's bytes as cache.inf holds them (as far as they are ever read). Never fails.
    void recordOf(const Entry& e, RecordBytes& out) const;
    // Keeps the record's number, range bytes and text without its trailing zeros; false (nothing
    // kept) when they would outgrow the entries' reach.
    bool keep(Entry& e, std::int64_t position, std::span<const std::uint8_t> record, std::size_t textLength);
    // The version's number for an entry, 0 when there are too many to number.
    std::uint16_t versionNumber(std::string_view version);
    // `record` is whole; `textLength` is the length of its text without the padding.
    void summarise(Entry& e, std::span<const std::uint8_t> record, std::size_t textLength);
    bool readRecord(const Entry& e, Hit& out) const;
    std::size_t slotOf(const Key& key) const;
    // The slot holding the key, or the free slot where the probe for it ended.
    std::size_t probe(const Key& key) const;
    void grow(std::size_t capacity);

    std::vector<Entry> slots_;
    std::size_t count_ = 0;
    ENC_lib::Bytes records_;
    // Each kept record: its number (4 bytes), the start and length bytes (8 + 4), the text's
    // length (2) and the text; each starts on 8 bytes. The first keptSize_ bytes are in use.
    ENC_lib::Bytes kept_;
    std::size_t keptSize_ = 0;
    std::int64_t creationFallback_ = 0;
    std::vector<std::string> versions_;
};

} // namespace KES::CACHE_lib
