#pragma once
// The in-memory index of cache.inf: a flat open-addressed table keyed on the 16 raw MD5 bytes
// of each record's key. An entry is only the key and where its record lies in the copy of
// cache.inf kept beside the table; the record's text is read on a hit, not at the build, so a
// build costs one probe per record and no allocation.
#include "core/EncOutcome.h"
#include "net/CacheTypes.h"

#include <array>
#include <cstdint>
#include <optional>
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
    // Indexes the record at `position` of the records under `key`; false (nothing changed)
    // when the key is already indexed. Never fails.
    bool insert(const Key& key, std::int64_t position);
    // What the record under the key holds, read from its bytes; none when it is not indexed.
    // Never fails.
    std::optional<State> find(const Key& key) const;
    // What a hit test needs of the record under the key: its payload range, version and data
    // hash. False when the key is not indexed. Never fails.
    struct Hit {
        CacheRange range;
        std::string version;
        std::string dataHash;
    };
    bool hit(const Key& key, Hit& out) const;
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
        std::int64_t position = -1; // -1: the slot is free
    };
    std::size_t slotOf(const Key& key) const;
    // The slot holding the key, or the free slot where the probe for it ended.
    std::size_t probe(const Key& key) const;
    void grow(std::size_t capacity);

    std::vector<Entry> slots_;
    std::size_t count_ = 0;
    ENC_lib::Bytes records_;
    std::int64_t creationFallback_ = 0;
};

} // namespace KES::CACHE_lib
