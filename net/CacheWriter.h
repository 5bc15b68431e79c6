#pragma once
// Storing downloaded payloads: one payload appended to cache.dat, one record to cache.inf.
#include "core/EncBytes.h"
#include "net/AtlasInstruction.h"
#include "net/CacheTypes.h"
#include "net/ResourceInf.h"

namespace KES::CACHE_lib {

// Writes the record and payload with up to five tries, after tombstoning the item's earlier
// records. Nothing (false) in the offline edition, without a disk cache, for an empty id or
// while the files are being replaced. False (logged "File NOT written   " + id) when every try
// failed or the payload cannot fit below 2 GiB. Payload first, record last: a record is only
// ever written after its whole payload.
bool RewriteV4(RewriteInfo RwInfo);
// Stores the bytes of a processed download unless cache.inf already holds a usable record of
// this version and data hash; true when the cache holds them afterwards. Fails as RewriteV4.
bool WriteDataCache(const ENLACER_lib::ResourceInf& RI, ENLACER_lib::ATLAS_Instruction instruction,
                    const ENC_lib::Bytes& bytes);

} // namespace KES::CACHE_lib
