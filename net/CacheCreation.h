#pragma once
// Creating the pair of cache files: record 0 and the 16-byte cache id.
#include <string>

namespace KES::CACHE_lib {

// Leaves a matching pair in place; otherwise (either file missing, too short, or the cache ids
// differ) starts both files afresh under a new cache id and empties the in-memory index, whose
// offsets pointed into the old files. False (logged) when the pair is not there afterwards.
bool CrearArchivosCahe(const std::string& V4_Cache_path_inf, const std::string& V4_Cache_path_dat);

} // namespace KES::CACHE_lib
