// The offline pack reader on arbitrary bytes, and the check of the cache files it carries.
#include "FuzzInput.h"

#include "net/OfflinePackInstall.h"
#include "net/OfflinePackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    auto pack = KES::OfflinePackReader::Read(atlas::fuzz::bytesOf(data, size));
    if (pack) KES::OfflinePackInstall::Usable(pack.value.cacheDat, pack.value.cacheInf);
    return 0;
}
