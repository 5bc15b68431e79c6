#pragma once
// The table of pending requests: a slot-ordered keyed table that also indexes its waiting
// packages, so that finding the first package a request may join, and the first entry that
// already asks for an item, cost the same with 5 packages or 500.
#include "net/DescargaPendiente.h"
#include "net/MaxSlotTree.h"
#include "net/SlotTable.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KES::ENLACER_lib {

class PendingTable {
  public:
    using Value = std::shared_ptr<DESCARGA_PENDIENTE>;

    // False (nothing changes) when the key is held already.
    bool Add(const std::string& key, Value value);
    // False when the key is not held.
    bool Remove(std::string_view key);
    Value* Find(std::string_view key) { return table_.Find(key); }
    const Value* Find(std::string_view key) const { return table_.Find(key); }
    bool Contains(std::string_view key) const { return table_.Contains(key); }
    std::size_t size() const { return table_.size(); }
    bool empty() const { return table_.empty(); }
    std::vector<Value> Snapshot() const { return table_.Snapshot(); }
    template <class Fn> void ForEach(Fn&& fn) const { table_.ForEach(fn); }

    // To be called after a sub-request of `itemLength` characters (id + hash) joined the
    // listed package `packageKey`. Never fails.
    void SubRequestAdded(std::string_view packageKey, std::string_view itemId, std::size_t itemLength);
    // The first package in slot order that `request` may join under the limits: waiting, same
    // server, importance and request method, fewer than `maxSubRequests` sub-requests, and
    // listing length + id + hash + 2 below `maxListingLength`. nullptr when there is none.
    Value FirstJoinablePackage(const DESCARGA_PENDIENTE& request, int maxSubRequests, int maxListingLength);
    // The first entry in slot order that asks for `itemId`: an ordinary request with that item id
    // or a package holding a sub-request with that key. nullptr when there is none.
    Value FirstHolding(std::string_view itemId) const;

  private:
    struct PackageInfo {
        int group = 0;
        std::size_t subRequests = 0;
        std::size_t listingLength = 0;
    };

    static std::optional<int> GroupOf(const DESCARGA_PENDIENTE& request);
    bool Joinable(std::size_t slot, int group, std::size_t itemLength) const;
    void IndexPackage(std::size_t slot, const DESCARGA_PENDIENTE& package);
    void UnindexPackage(std::size_t slot);
    void Refresh(std::size_t slot);
    void SetRoom(std::size_t slot);
    void CheckLimits(int maxSubRequests, int maxListingLength);

    SlotTable<Value> table_;
    std::vector<std::optional<PackageInfo>> packages_; // by slot
    std::unordered_map<int, MaxSlotTree> room_;        // by group
    std::unordered_map<std::string, std::vector<std::size_t>, TextKeyHash, std::equal_to<>> holders_;
    int maxSubRequests_ = -1;
    int maxListingLength_ = -1;
};

} // namespace KES::ENLACER_lib
