#pragma once
// A keyed table that enumerates its entries in slot order: a new entry takes the slot freed
// most recently, otherwise the next never-used slot, so without removals the order is the
// order of addition. One entry per key. The download scheduler's choice follows this order.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KES::ENLACER_lib {

// Lets the tables look up a string_view without making a string.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class V> class SlotTable {
  public:
    struct Entry {
        std::string key;
        V value;
    };

    // False (nothing changes) when the key is already held. Returns true otherwise.
    bool Add(const std::string& key, V value) {
        if (index_.contains(key)) return false;
        std::size_t slot = slots_.size();
        if (freeSlots_.empty()) {
            slots_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        slots_[slot] = Entry{key, std::move(value)};
        index_.emplace(key, slot);
        return true;
    }

    // False when the key is not held.
    bool Remove(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        freeSlots_.push_back(it->second);
        index_.erase(it);
        return true;
    }

    // The value under `key`, or nullptr.
    V* Find(std::string_view key) {
        const auto slot = SlotOf(key);
        return slot ? &slots_[*slot]->value : nullptr;
    }
    const V* Find(std::string_view key) const {
        const auto slot = SlotOf(key);
        return slot ? &slots_[*slot]->value : nullptr;
    }
    bool Contains(std::string_view key) const { return SlotOf(key).has_value(); }
    std::optional<std::size_t> SlotOf(std::string_view key) const {
        const auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        return it->second;
    }
    // The entry in `slot`, or nullptr for a free or unknown slot.
    const Entry* AtSlot(std::size_t slot) const {
        return slot < slots_.size() && slots_[slot] ? &*slots_[slot] : nullptr;
    }

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    // Slots ever used (free ones included).
    std::size_t slotCount() const { return slots_.size(); }

    // Calls fn(key, value) for each entry in slot order; stops when fn returns true and gives
    // that entry's value, else nullptr. fn must not add or remove entries.
    template <class Fn> V* FindFirst(Fn&& fn) {
        for (auto& slot : slots_)
            if (slot && fn(slot->key, slot->value)) return &slot->value;
        return nullptr;
    }
    template <class Fn> void ForEach(Fn&& fn) const {
        for (const auto& slot : slots_)
            if (slot) fn(slot->key, slot->value);
    }
    // The values in slot order: a copy that stays valid while the table changes.
    std::vector<V> Snapshot() const {
        std::vector<V> values;
        values.reserve(size());
        ForEach([&](const std::string&, const V& v) { values.push_back(v); });
        return values;
    }

  private:
    std::vector<std::optional<Entry>> slots_;
    std::vector<std::size_t> freeSlots_;
    std::unordered_map<std::string, std::size_t, TextKeyHash, std::equal_to<>> index_;
};

} // namespace KES::ENLACER_lib
