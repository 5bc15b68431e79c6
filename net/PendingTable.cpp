/*
 * Keeps the pending requests in slot order together with two indexes over its packages: the
 * listing room left in each package, by group, and the slots of the packages that hold an item id.
 * Add, Remove and SubRequestAdded update the indexes along with the table. Records are shared
 * pointers and can change without the table being told, so the searches treat an index hit as a
 * candidate and check it against the record. FirstJoinablePackage also repairs a stale entry
 * before giving up on it.
 */
#include "net/PendingTable.h"

#include <algorithm>

namespace KES::ENLACER_lib {

// Packs server, importance and request method into one number: server 2, not important, method 1
// gives 200 + 10 + 1 = 211. Groups stay distinct while requestType is below 10. A request without
// RI or CT has no group and can neither join a package nor be joined.
std::optional<int> PendingTable::GroupOf(const DESCARGA_PENDIENTE& request) {
    if (!request.RI || !request.CT) return std::nullopt;
    return static_cast<int>(request.RI->SourceServer) * 100 + (request.RI->NotImportant ? 10 : 0) +
           static_cast<int>(request.CT->requestType);
}

bool PendingTable::Add(const std::string& key, Value value) {
    // Read before the move below, which leaves `value` empty.
    const bool package = value && value->MultiPACK;
    if (!table_.Add(key, std::move(value))) return false;
    if (package) {
        const std::size_t slot = *table_.SlotOf(key);
        IndexPackage(slot, *table_.AtSlot(slot)->value);
    }
    return true;
}

bool PendingTable::Remove(std::string_view key) {
    const auto slot = table_.SlotOf(key);
    if (!slot) return false;
    // Must come before the removal, because the item ids to take out of holders_ are read from the
    // entry's record.
    UnindexPackage(*slot);
    table_.Remove(key);
    return true;
}

void PendingTable::IndexPackage(std::size_t slot, const DESCARGA_PENDIENTE& package) {
    if (packages_.size() <= slot) packages_.resize(slot + 1);
    PackageInfo info;
    // A package without a group gets -1: SetRoom passes over it, but its items are still entered
    // in holders_ for FirstHolding.
    info.group = GroupOf(package).value_or(-1);
    if (package.SubPaquetes) {
        info.subRequests = package.SubPaquetes->size();
        package.SubPaquetes->ForEach([&](const std::string& id, const std::shared_ptr<SubPaquete>& sub) {
            info.listingLength += sub ? sub->ListingLength() : id.size() + 2;
            holders_[id].push_back(slot);
        });
    }
    packages_[slot] = info;
    SetRoom(slot);
}

void PendingTable::UnindexPackage(std::size_t slot) {
    // Slots that hold no indexed package end here, so Remove and Refresh may call this for any
    // slot.
    if (slot >= packages_.size() || !packages_[slot]) return;
    if (packages_[slot]->group >= 0) room_[packages_[slot]->group].Clear(slot);
    packages_[slot].reset();
    const auto* entry = table_.AtSlot(slot);
    if (!entry || !entry->value || !entry->value->SubPaquetes) return;
    entry->value->SubPaquetes->ForEach([&](const std::string& id, const std::shared_ptr<SubPaquete>&) {
        const auto it = holders_.find(id);
        if (it == holders_.end()) return;
        std::erase(it->second, slot);
        // Emptied lists are dropped, so holders_ does not grow with ids no package holds.
        if (it->second.empty()) holders_.erase(it);
    });
}

void PendingTable::Refresh(std::size_t slot) {
    UnindexPackage(slot);
    const auto* entry = table_.AtSlot(slot);
    if (entry && entry->value && entry->value->MultiPACK) IndexPackage(slot, *entry->value);
}

// Room is Joinable's length limit rearranged: listing + item + 2 < limit becomes item < limit - 2
// - listing. With a limit of 100 and a listing of 60 the room is 38, so an item of 37 characters
// fits (99) and one of 38 does not (100). A package that is full or not waiting gets kNone.
void PendingTable::SetRoom(std::size_t slot) {
    const auto& info = packages_[slot];
    if (!info || info->group < 0) return;
    const auto* entry = table_.AtSlot(slot);
    long long room = MaxSlotTree::kNone;
    if (entry && entry->value && entry->value->esperando &&
        static_cast<long long>(info->subRequests) < maxSubRequests_)
        room = static_cast<long long>(maxListingLength_) - 2 - static_cast<long long>(info->listingLength);
    room_[info->group].Set(slot, room);
}

void PendingTable::CheckLimits(int maxSubRequests, int maxListingLength) {
    // Rooms depend on the limits, so a change recomputes every package. The stored limits start at
    // -1, under which no package has room until a first search supplies real ones.
    if (maxSubRequests == maxSubRequests_ && maxListingLength == maxListingLength_) return;
    maxSubRequests_ = maxSubRequests;
    maxListingLength_ = maxListingLength;
    for (std::size_t slot = 0; slot < packages_.size(); ++slot)
        SetRoom(slot);
}

void PendingTable::SubRequestAdded(std::string_view packageKey, std::string_view itemId,
                                   std::size_t itemLength) {
    const auto slot = table_.SlotOf(packageKey);
    if (!slot) return;
    // Refresh counts from the record, which already includes the new sub-request, so the
    // increments below must not run as well.
    if (*slot >= packages_.size() || !packages_[*slot]) return Refresh(*slot);
    ++packages_[*slot]->subRequests;
    packages_[*slot]->listingLength += itemLength;
    holders_[std::string(itemId)].push_back(*slot);
    SetRoom(*slot);
}

// Tests the record itself for waiting state, group and count. A held count that differs from the
// indexed one means the listing length is out of date too, so the slot is refused until it is
// refreshed.
bool PendingTable::Joinable(std::size_t slot, int group, std::size_t itemLength) const {
    const auto* entry = table_.AtSlot(slot);
    if (!entry || !entry->value || slot >= packages_.size() || !packages_[slot]) return false;
    const DESCARGA_PENDIENTE& package = *entry->value;
    const PackageInfo& info = *packages_[slot];
    const std::size_t held = package.SubPaquetes ? package.SubPaquetes->size() : 0;
    return package.MultiPACK && package.esperando && GroupOf(package) == group && held == info.subRequests &&
           static_cast<long long>(held) < maxSubRequests_ &&
           static_cast<long long>(info.listingLength + itemLength + 2) < maxListingLength_;
}

PendingTable::Value PendingTable::FirstJoinablePackage(const DESCARGA_PENDIENTE& request, int maxSubRequests,
                                                       int maxListingLength) {
    CheckLimits(maxSubRequests, maxListingLength);
    const auto group = GroupOf(request);
    if (!group) return nullptr;
    const auto tree = room_.find(*group);
    if (tree == room_.end()) return nullptr;
    // RI is known to be set here, since GroupOf gives no group without it.
    const std::size_t itemLength = request.RI->ITEM_ID.size() + request.RI->DataHash.size();
    // A candidate whose record no longer fits its index entry is re-indexed from the record and,
    // if it still fails, dropped for this search; each slot is looked at once at most.
    while (const auto slot = tree->second.FirstAbove(static_cast<long long>(itemLength))) {
        if (Joinable(*slot, *group, itemLength)) return table_.AtSlot(*slot)->value;
        Refresh(*slot);
        if (Joinable(*slot, *group, itemLength)) return table_.AtSlot(*slot)->value;
        // Without this the search would find the same slot again and never end. The slot gets its
        // room back the next time SetRoom runs for it.
        tree->second.Clear(*slot);
    }
    return nullptr;
}

PendingTable::Value PendingTable::FirstHolding(std::string_view itemId) const {
    std::optional<std::size_t> best;
    if (const auto slot = table_.SlotOf(itemId)) {
        const auto& value = table_.AtSlot(*slot)->value;
        if (value && !value->MultiPACK && value->RI && value->RI->ITEM_ID == itemId) best = slot;
    }
    if (const auto it = holders_.find(itemId); it != holders_.end()) {
        for (const std::size_t slot : it->second) {
            const auto* entry = table_.AtSlot(slot);
            if (!entry || !entry->value || !entry->value->MultiPACK || !entry->value->SubPaquetes) continue;
            if (!entry->value->SubPaquetes->Contains(itemId)) continue;
            // The list is in order of indexing, not of slots, so the lowest slot has to be picked
            // out, the ordinary request found above included.
            if (!best || slot < *best) best = slot;
        }
    }
    return best ? table_.AtSlot(*best)->value : nullptr;
}

} // namespace KES::ENLACER_lib
