/*
 * Builds both file paths from one folder text and computes the key of deleted records once, on
 * first use.
 */
#include "net/CacheLayout.h"

#include "core/EncDigest.h"

namespace KES::CACHE_lib {

std::string DataCache_Path() {
    return "";
}

std::string InfPath() {
    return DataCache_Path() + "/cache.inf";
}

std::string DatPath() {
    return DataCache_Path() + "/cache.dat";
}

const ENC_lib::Bytes& TombstoneKey() {
    static const ENC_lib::Bytes key = ENC_lib::Md0Sum_Bytes("");
    return key;
}

} // namespace KES::CACHE_lib
