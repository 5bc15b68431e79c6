/*
 * Makes sure the persistent data folder is there; the index build calls it before it reads any
 * cache file.
 */
#include "net/CacheFolder.h"

#include "net/CacheFileSystem.h"
#include "net/CacheLayout.h"
#include "net/CacheStatics.h"
#include "platform/base/Log.h"

namespace KES::CACHE_lib {

void CheckDirectoryIntegrityV4() {
    if (dirintegritychecked) return;
    // Set before the check, so a creation that fails is not tried again either.
    dirintegritychecked = true;
    platform::Log::message("CheckDirectoryIntegrityV4 ");
    const bool exists = Disk().directoryExists(DataCache_Path());
    platform::Log::message(std::string("CheckDirectoryIntegrityV4 EXIST ") + (exists ? "True" : "False"));
    if (exists) return;
    platform::Log::message("Creating FOLDER ");
    Disk().createDirectory(DataCache_Path());
}

} // namespace KES::CACHE_lib
