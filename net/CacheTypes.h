#pragma once
// What the cache operations read from one record, and one write request.
#include "core/EncBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KES::CACHE_lib {

// One record of cache.inf as read. Numbers are -1 when there is no record; the payload start
// is read with all 64 bits so that offsets past 2 GiB never wrap onto another payload.
struct dat_header {
    ENC_lib::Bytes hash = ENC_lib::Bytes(16, 0);
    std::int64_t position = -1;
    std::vector<std::string> informacion_externa;
    std::int64_t dat_START = -1;
    std::int64_t dat_LONGITUD = -1;
};

struct State {
    // CreationDate starts at CreationFallback(), or at the given ticks. Never fail.
    State();
    explicit State(std::int64_t creationFallback) : CreationDate(creationFallback) {}
    // The current time minus 2500 days: the age of a record whose creation is not a number.
    // Never fails.
    static std::int64_t CreationFallback();

    bool found = false;
    std::string CurrentFileVersion;
    std::string CurrentFileDataHash;
    std::string CurrentFileCreation;
    std::int64_t CreationDate = 0;
    dat_header header;
};

struct RewriteInfo {
    std::string ITEM_ID;
    std::string DataHash;
    ENC_lib::Bytes BytesToWrite;
    std::int64_t Expires = 0;
    int intento = 1;
};

// Where a hit's payload lies in cache.dat.
struct CacheRange {
    std::int64_t start = -1;
    std::int64_t length = -1;
    bool operator==(const CacheRange&) const = default;
};

} // namespace KES::CACHE_lib
