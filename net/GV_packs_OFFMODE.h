#pragma once
// The offline edition: its flag and the browse pages unpacked from the shipped pack.
#include "platform/base/Result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KES::GV_packs {

struct OFFMODE {
    using Bytes = std::vector<std::uint8_t>;

    // The registry keeps this many items in the offline edition.
    static constexpr std::size_t RegistryLimit = 10;
    // The error of an item that the offline cache does not hold.
    static constexpr std::string_view MissMessage = "Not found in cache whith offline mode";
    // The browser's answer for a browse URL that the pack does not hold.
    static constexpr std::string_view UrlMissMessage = "URL not found in OFFLINETREE";

    bool offline = false;
    // Browse URL -> Base64 of the framework document's UTF-8 bytes.
    std::map<std::string, std::string> PairsUrlFW;

    // The pack for plain framework documents and the two cache files. Nullopt (logged) when a
    // file or the page list is too large for its 32-bit field. URLs holding "|" or a line break
    // cannot be read back and are left out (logged).
    static std::optional<Bytes> Serialize(const std::map<std::string, std::string>& PairsUrlFw,
                                          const Bytes& cache_dat_bytes, const Bytes& cache_inf_bytes);
    // Unpacks a pack: fills PairsUrlFW and, when asked, writes the cache files (all of them when
    // either differs from the packed ones). False (logged, nothing changed) for a pack whose
    // header, lengths or page-list block are malformed; the cache files are then left as they are.
    bool Deserialize(const Bytes& OfflineData, bool OverWriteCacheFiles);
    // The start-up step of the offline edition: loads the shipped "offdata" resource, sets the
    // flag and unpacks it with its cache files. A missing or malformed pack logs "FATAL ERROR -
    // Offline data NOT FOUND", leaves the flag false and fails with the reason.
    platform::Result<bool> LoadShippedPack(const std::function<std::optional<Bytes>()>& loadOffdata);
    // The framework document of a browse URL, decoded; nullopt (logged) when the pack does not
    // hold the URL or its value is not Base64.
    std::optional<std::string> FrameworkDocument(const std::string& url) const;
    // Whether the registry may keep one more item when it holds `held` items. Never fails.
    bool KeepsInRegistry(std::size_t held) const { return !offline || held < RegistryLimit; }
};

} // namespace KES::GV_packs
