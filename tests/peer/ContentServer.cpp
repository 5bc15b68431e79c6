/*
 * Answers package requests by decoding the listing in the request, making items for the ids it
 * names and joining them into a single reply. An item carries the stored reply for its id or else
 * a generated record, altered if the test has set a fault for that id. The fault tables, counters
 * and reply form are shared with the test's setters, so serving holds the mutex while it uses
 * them.
 */
#include "peer/ContentServer.h"

#include "core/EncBase64.h"
#include "peer/PackageListing.h"
#include "peer/ReplyRecords.h"

namespace atlas::peer {

// The keys are copied first and moved second. Members are initialised in the order the class
// declares them, so keys_ has to stay declared ahead of router_.
ContentServer::ContentServer(PeerKeys keys) : keys_(keys), router_(std::move(keys)) {
    auto serve = [this](const DecodedRequest& request, const PeerRequest&) { return servePackage(request); };
    router_.on("MultiPACK", serve);
    router_.on("MultiPACK_CACHEABLE", serve);
}

void ContentServer::put(const std::string& id, std::string reply) {
    std::lock_guard lock(mutex_);
    replies_[id] = std::move(reply);
}

void ContentServer::itemFault(const std::string& id, ItemFault fault, int times) {
    std::lock_guard lock(mutex_);
    faults_[id] = {fault, times};
}

void ContentServer::itemForm(ReplyForm form, bool cdata) {
    std::lock_guard lock(mutex_);
    form_ = form;
    cdata_ = cdata;
}

void ContentServer::packageFaults(std::function<Fault(int)> choose, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    packageFault_ = std::move(choose);
    delay_ = delay;
}

int ContentServer::packagesServed() const {
    std::lock_guard lock(mutex_);
    return packages_;
}

int ContentServer::timesAsked(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = asked_.find(id);
    return found == asked_.end() ? 0 : found->second;
}

// Expects mutex_ to be held already. A count of 2 spoils the next two requests for the id and then
// rests at 0, which means no fault; a negative count is never used up.
ItemFault ContentServer::takeFault(const std::string& id) {
    const auto found = faults_.find(id);
    if (found == faults_.end() || found->second.second == 0) return ItemFault::none;
    if (found->second.second > 0) --found->second.second;
    return found->second.first;
}

std::vector<PackageItem> ContentServer::itemsFor(const std::string& instruction,
                                                 const std::vector<std::string>& ids) {
    std::vector<PackageItem> items;
    for (const auto& id : ids) {
        // Counted before the faults, so an item left out of the package still counts as asked for.
        ++asked_[id];
        const ItemFault fault = takeFault(id);
        if (fault == ItemFault::missing) continue;
        const auto stored = replies_.find(id);
        std::string reply =
            stored != replies_.end() ? stored->second : ReplyRecords::recordFor(instruction, id);
        if (fault == ItemFault::wrongType) reply = ReplyBuilder::serviceReply("MYIMGGALLERY", {{"img", id}});
        if (fault == ItemFault::fileUnfound) reply = ReplyBuilder::statusReply("FileUNFOUND");
        PackageItem item{fault == ItemFault::unknownId ? "nosuch-" + id : id,
                         ReplyBuilder::wrap(reply, form_, keys_), cdata_, std::nullopt};
        // This fault and the next are set after wrapping, so the damage is not itself wrapped,
        // while the replies swapped in above are wrapped like a good one.
        if (fault == ItemFault::badBase64) item.rawPayload = "!!not*base64!!";
        if (fault == ItemFault::brokenPayload) item.reply = std::string("\x01\x02 no reply at all \x7f", 22);
        items.push_back(std::move(item));
    }
    return items;
}

PeerReply ContentServer::servePackage(const DecodedRequest& request) {
    const auto listing = PackageListing::decode(request.value("ListadoGZipped").value_or(""));
    if (!listing.ok()) return PeerReply::of("bad listing: " + listing.error, 400);
    std::lock_guard lock(mutex_);
    std::vector<PackageItem> items;
    for (const auto& group : listing.groups) {
        std::vector<std::string> ids;
        for (const auto& entry : group.entries)
            ids.push_back(entry.id);
        auto groupItems = itemsFor(group.instruction, ids);
        items.insert(items.end(), std::make_move_iterator(groupItems.begin()),
                     std::make_move_iterator(groupItems.end()));
    }
    const int number = packages_++;
    // The chooser gets the count as it stood before this package and runs with mutex_ held.
    const Fault fault = packageFault_ ? packageFault_(number) : Fault::none;
    return applyFault(fault, PeerReply::of(ReplyBuilder::packageReply(items)), delay_);
}

} // namespace atlas::peer
