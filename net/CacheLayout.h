#pragma once
// The fixed widths of the two cache files, their names and the special keys.
#include "core/EncBytes.h"

#include <cstdint>
#include <string>

namespace KES::CACHE_lib {

inline constexpr int stacksize_hash = 16;
inline constexpr int stacksize_info = 256;
inline constexpr int stacksize_datstart = 32;
inline constexpr int stacksize_datlong = 32;
inline constexpr int stacksize = stacksize_hash + stacksize_info + stacksize_datstart + stacksize_datlong;
inline constexpr int CacheVersion = 4;

// Byte offsets of the fields inside one record of cache.inf.
inline constexpr int offset_info = stacksize_hash;
inline constexpr int offset_datstart = offset_info + stacksize_info;
inline constexpr int offset_datlong = offset_datstart + stacksize_datstart;

// Payload offsets stay below 2 GiB so that 32-bit readers and the offline pack can hold them.
inline constexpr std::int64_t MaxDataFileBytes = 0x7FFFFFFF;

// The folder part of every cache path: the files lie directly in the persistent data folder.
// Never fails.
std::string DataCache_Path();
// "/cache.inf" and "/cache.dat" below that folder. Never fail.
std::string InfPath();
std::string DatPath();

// The key that marks a deleted record: MD5 of the empty text. Never fails.
const ENC_lib::Bytes& TombstoneKey();

} // namespace KES::CACHE_lib
