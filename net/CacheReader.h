#pragma once
// Reading payloads back from cache.dat.
#include "core/EncBytes.h"
#include "net/ResourceInf.h"

#include <cstdint>
#include <optional>

namespace KES::CACHE_lib {

// Exactly `LONGITUD` bytes of cache.dat from byte `START`. Nullopt (logged) for a negative
// range, a range the file does not hold whole, a missing file or no disk cache.
std::optional<ENC_lib::Bytes> ReadDataV4(std::int64_t START, std::int64_t LONGITUD);
// The stored bytes of a hit (IsOnCache), or nullopt for a miss. A hit whose payload cannot be
// read whole is tombstoned, so that the next download stores it again. Never fails.
std::optional<ENC_lib::Bytes> ReadDataCache(const ENLACER_lib::ResourceInf& RI);

} // namespace KES::CACHE_lib
