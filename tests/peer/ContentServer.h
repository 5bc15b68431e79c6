#pragma once
// A content server for tests: answers package requests (MultiPACK and MultiPACK_CACHEABLE) with
// one item per listed id, each the record of its kind (or a stored reply), in a chosen envelope
// form, with faults on demand per item or per package. Other instructions go to the router.
#include "peer/PeerRouter.h"
#include "peer/ReplyBuilder.h"
#include "peer/ReplyFaults.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace atlas::peer {

enum class ItemFault {
    none,
    missing,       // left out of the package
    badBase64,     // the payload is not Base64
    brokenPayload, // Base64 of bytes that are no reply in any form
    wrongType,     // a reply type that does not answer the item's instruction
    fileUnfound,   // a status reply "FileUNFOUND"
    unknownId,     // sent under an id the request did not ask for
};

class ContentServer {
  public:
    // Decodes with `keys`; every package item is a plain record until told otherwise. A listing
    // that cannot be read is answered with HTTP 400.
    explicit ContentServer(PeerKeys keys);

    PeerRouter& router() { return router_; }
    // A handler forwarding to this server, which must outlive it.
    PeerHandler handler() { return router_.handler(); }

    // The setters and counters below never fail; they may be called from any thread.
    // The reply of item `id` instead of the record of its kind.
    void put(const std::string& id, std::string reply);
    // The fault of item `id` for its next `times` replies (-1: every reply).
    void itemFault(const std::string& id, ItemFault fault, int times = -1);
    // The envelope of every item from now on.
    void itemForm(ReplyForm form, bool cdata = false);
    // The fault of each package reply, by its number counted from 0 (called on server threads).
    void packageFaults(std::function<Fault(int)> choose,
                       std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    int packagesServed() const;
    // How often `id` was listed in a package request.
    int timesAsked(const std::string& id) const;

  private:
    PeerReply servePackage(const DecodedRequest& request);
    ItemFault takeFault(const std::string& id);
    std::vector<PackageItem> itemsFor(const std::string& instruction, const std::vector<std::string>& ids);

    PeerKeys keys_;
    PeerRouter router_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::map<std::string, std::pair<ItemFault, int>> faults_;
    std::map<std::string, int> asked_;
    ReplyForm form_;
    bool cdata_ = false;
    std::function<Fault(int)> packageFault_;
    std::chrono::milliseconds delay_{0};
    int packages_ = 0;
};

} // namespace atlas::peer
