// The operations of the offline-mode pack.
#include "net/GV_packs_OFFMODE.h"

#include "core/EncBase64.h"
#include "core/EncLzf.h"
#include "net/OfflinePackInstall.h"
#include "net/OfflinePackLayout.h"
#include "net/OfflinePackPageList.h"
#include "net/OfflinePackReader.h"
#include "platform/base/Log.h"

#include <limits>

namespace KES::GV_packs {
namespace {

// The largest signed 32-bit value, 2,147,483,647, is the upper limit for the size of each section.
constexpr std::size_t kMaxSection = std::numeric_limits<std::int32_t>::max();

// Logs the lengths twice, as given and as read back from the assembled pack, so that the two can
// be compared. The pack must already hold the header and all three sections.
void LogLengths(const OFFMODE::Bytes& pack, std::size_t l1, std::size_t l2, std::size_t l3) {
    const std::string header(
        pack.begin(), pack.begin() + static_cast<std::ptrdiff_t>(OfflinePackLayout::HeaderText.size()));
    platform::Log::message(header);
    platform::Log::message("DATA  32:" + std::to_string(l1) + "   -  32:" + std::to_string(l2) +
                           " -  32:" + std::to_string(l3));
    // Each length field takes 32 bytes ahead of its section. With l1 = 100 and l2 = 50 the fields
    // lie at HeaderBytes, HeaderBytes + 132 and HeaderBytes + 214.
    const std::size_t fields[] = {OfflinePackLayout::HeaderBytes, OfflinePackLayout::HeaderBytes + 32 + l1,
                                  OfflinePackLayout::HeaderBytes + 64 + l1 + l2};
    for (std::size_t at : fields)
        platform::Log::message("DATA  " + std::to_string(OfflinePackLayout::ReadLength(pack, at)));
}

} // namespace

std::optional<OFFMODE::Bytes> OFFMODE::Serialize(const std::map<std::string, std::string>& PairsUrlFw,
                                                 const Bytes& cache_dat_bytes, const Bytes& cache_inf_bytes) {
    const std::string list = OfflinePackPageList::Build(PairsUrlFw);
    const Bytes block = ENC_lib::LzfBlock::Compress(
        std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()));
    // An empty block for a non-empty list means that compression failed; for an empty list it is
    // accepted. The sizes are checked here, before anything is assembled.
    if ((block.empty() && !list.empty()) || block.size() > kMaxSection ||
        cache_dat_bytes.size() > kMaxSection || cache_inf_bytes.size() > kMaxSection) {
        platform::Log::error("Offline pack: a section does not fit in its 32-bit length");
        return std::nullopt;
    }
    Bytes pack = OfflinePackLayout::Assemble(block, cache_dat_bytes, cache_inf_bytes);
    LogLengths(pack, block.size(), cache_dat_bytes.size(), cache_inf_bytes.size());
    return pack;
}

bool OFFMODE::Deserialize(const Bytes& OfflineData, bool OverWriteCacheFiles) {
    // Reading works on a separate result, so a refused pack leaves the present pages untouched.
    auto unpacked = OfflinePackReader::Read(OfflineData);
    if (!unpacked) {
        platform::Log::error("Offline pack refused: " + unpacked.error);
        return false;
    }
    // The pages are replaced before the cache files are tried, so a false from the install step
    // comes with the new pages already in place.
    PairsUrlFW = std::move(unpacked.value.pairs);
    if (!OverWriteCacheFiles) return true;
    if (OfflinePackInstall::Install(unpacked.value.cacheDat, unpacked.value.cacheInf)) return true;
    platform::Log::error("Offline pack: the cache files were not written");
    return false;
}

platform::Result<bool> OFFMODE::LoadShippedPack(const std::function<std::optional<Bytes>()>& loadOffdata) {
    platform::Log::message("Check offdata 1");
    // Calling an empty std::function would throw, so a missing loader is treated like a missing
    // pack.
    const std::optional<Bytes> resource = loadOffdata ? loadOffdata() : std::nullopt;
    platform::Log::message("Check offdata 2");
    if (!resource) {
        platform::Log::error("FATAL ERROR - Offline data NOT FOUND");
        return platform::Result<bool>::failure("no pack was found");
    }
    platform::Log::message("Check offdata - Offline data FOUND");
    auto unpacked = OfflinePackReader::Read(*resource);
    if (!unpacked) {
        platform::Log::error("FATAL ERROR - Offline data NOT FOUND (" + unpacked.error + ")");
        return platform::Result<bool>::failure(unpacked.error);
    }
    // Set only after the pack has been read in full, so both failure returns above leave the flag
    // as it was.
    offline = true;
    PairsUrlFW = std::move(unpacked.value.pairs);
    // Unlike in Deserialize, a failed install is only logged: the pages are loaded by then and the
    // step still succeeds.
    if (!OfflinePackInstall::Install(unpacked.value.cacheDat, unpacked.value.cacheInf))
        platform::Log::error("Offline pack: the cache files were not written");
    return platform::Result<bool>::success(offline);
}

std::optional<std::string> OFFMODE::FrameworkDocument(const std::string& url) const {
    // The lookup is exact, so a URL that differs in a single character, such as a trailing slash,
    // is a miss.
    auto it = PairsUrlFW.find(url);
    if (it == PairsUrlFW.end()) {
        platform::Log::warning(std::string(UrlMissMessage) + ": " + url);
        return std::nullopt;
    }
    // Pages stay in Base64 in the map and are decoded anew on each call, which keeps this method
    // const.
    auto text = ENC_lib::Base64ToUTF8(it->second);
    if (!text) {
        platform::Log::error("Offline page " + url + " is not Base64: " + text.error);
        return std::nullopt;
    }
    return text.value;
}

} // namespace KES::GV_packs
