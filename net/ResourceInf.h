#pragma once
// The resource descriptor: what to fetch, and the key of the request in the download tables.
#include <string>
#include <utility>

namespace KES::ENLACER_lib {

// The server that answers a request; numbers are fixed.
enum class SourceServer { undefiend = 0, mainserver = 1, assetserver = 2 };

class ResourceInf {
  public:
    std::string ITEM_ID;
    std::string DataHash;
    bool ForceDownload = false;
    bool FreezeAfterDownload = false;
    bool NotImportant = false;
    ENLACER_lib::SourceServer SourceServer = ENLACER_lib::SourceServer::undefiend;

    ResourceInf() = default;
    // Only the item id: any version, not forced, server not chosen yet. Never fails.
    explicit ResourceInf(std::string itemId) : ITEM_ID(std::move(itemId)) {}
    // Never fails.
    ResourceInf(std::string itemId, std::string dataHash, bool forceDownload,
                ENLACER_lib::SourceServer server)
        : ITEM_ID(std::move(itemId)), DataHash(std::move(dataHash)), ForceDownload(forceDownload),
          SourceServer(server) {}
};

} // namespace KES::ENLACER_lib
