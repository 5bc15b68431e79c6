#pragma once
// The in-memory index of cache.inf: a flat open-addressed table keyed on the 16 raw MD5 bytes
// of each record's key. An entry is 32 bytes: the key, where its record lies in the copy of
// cache.inf kept beside the table, and what a hit test needs of it (payload range, version),
// so that a hit touches one entry and not the record. The rest of the record's text is read
// when it is asked for.
#include "core/EncOutcome.h"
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

    // Empties the table and drops the records. Never fails.
    void clear();
    // The cache.inf bytes the entries point into, and the creation date of a record whose
    // creation text is not a number. Keeps the entries. Never fails.
    void setRecords(ENC_lib::Bytes records, std::int64_t creationFallback);
    // Room for `count` entries without growing. Never fails.
    void reserve(std::size_t count);
    // Indexes the record at `position` (a whole number of records in) under `key`; false
    // (nothing changed) when the key is already indexed. With the record's bytes, its range and version are
    // kept in the entry; without, a hit reads them from the records. Never fails.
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
        std::uint32_t record = 0; // the record's number + 1; 0: the slot is free
        std::uint32_t start = 0;
        std::int32_t length = 0;
        std::uint16_t version = 0; // 1 + its place in versions_; 0: read the record on a hit
        std::uint16_t flags = 0;
        bool free() const { return record == 0; }
        std::int64_t position() const;
    };
    static_assert(sizeof(Entry) == 32, "two entries to a cache line");
    // The version's number for an entry, 0 when there are too many to number.
    std::uint16_t versionNumber(std::string_view version);
    void summarise(Entry& e, std::span<const std::uint8_t> record);
    bool readRecord(const Entry& e, Hit& out) const;
    std::size_t slotOf(const Key& key) const;
    // The slot holding the key, or the free slot where the probe for it ended.
    std::size_t probe(const Key& key) const;
    void grow(std::size_t capacity);

    std::vector<Entry> slots_;
    std::size_t count_ = 0;
    ENC_lib::Bytes records_;
    std::int64_t creationFallback_ = 0;
    std::vector<std::string> versions_;
};

} // namespace KES::CACHE_lib
