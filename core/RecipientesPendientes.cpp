/*
 * Queues receivers under the id they wait for and hands out all that wait for an id when it
 * arrives. Adding writes the slot, its key, the hash index and then the count; taking asks
 * NextCandidate for one slot after another and closes each gap with the last entry. The slot array
 * and the count are public, so the index is trusted only while Packed() finds them as last seen,
 * and a slot-by-slot scan stands in for it otherwise. A change made here ends with NotePacked(),
 * or the next call would have to walk the front again.
 */
#include "core/RecipientesPendientes.h"

#include "core/MEM_lib.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <functional>

namespace KES {
namespace {

// The hash only narrows the search. MustBeProcessed compares the full ids, so two ids with the
// same hash cost an extra look and never a wrong hand-over.
std::size_t IdHash(const std::string& id) {
    return std::hash<std::string>{}(id);
}

} // namespace

bool RECIPIENTES_PENDIENTES_mainclass::RECIPIENTE_PENDIENTE::MustBeProcessed(const std::string& ID) {
    if (!pendiente_de_revision || revisado || VisualID != ID) return false;
    revisado = true;
    return true;
}

RECIPIENTES_PENDIENTES_mainclass::EntryPtr RECIPIENTES_PENDIENTES_mainclass::anadir_RECIPIENTE_PENDIENTE(
    std::shared_ptr<TASK_lib::TASK_ITEM> TI, const std::string& ID, ENLACER_lib::Recipiente recipiente) {
    auto entry = std::make_shared<RECIPIENTE_PENDIENTE>();
    entry->SetID(ID);
    entry->TI = std::move(TI);
    entry->recipiente = std::move(recipiente);
    entry->pendiente_de_revision = true;
    entry->revisado = false;

    // The first free slot is the end of the packed front while that is known to hold.
    std::size_t slot = 0;
    // A true Packed() also means that count is below the array size, so the index is in range. The
    // slot itself is tested again because it may have been written from outside since.
    if (Packed() && IsFreeSlot(recipientes[static_cast<std::size_t>(count)]))
        slot = static_cast<std::size_t>(count);
    else
        while (slot < recipientes.size() && !IsFreeSlot(recipientes[slot]))
            ++slot;
    if (slot == recipientes.size()) MEM_lib::Grow_Builtin(recipientes); // only after outside tampering
    recipientes[slot] = entry;
    if (keys.size() < recipientes.size()) keys.resize(recipientes.size());
    // Hashes the id the entry reports and not the parameter, because an empty ID has been replaced
    // by a generated one.
    SetKey(slot, SlotKey{entry.get(), IdHash(entry->ID())});
    ++count;
    // Growing as soon as the last slot is used keeps a free slot behind the front, which Packed()
    // requires. With 4000 slots, the entry that lands in slot 3999 triggers it.
    if (slot + 1 == recipientes.size()) {
        platform::Log::warning(" RECIPIENTES_PENDIENTES lleno al 90%");
        MEM_lib::Grow_Builtin(recipientes);
    }
    NotePacked();
    return entry;
}

RECIPIENTES_PENDIENTES_mainclass::SlotKey& RECIPIENTES_PENDIENTES_mainclass::KeyAt(std::size_t slot) {
    const auto* entry = recipientes[slot].get();
    // A differing pointer shows that the slot was changed without SetKey, so the key is rebuilt
    // from the entry now there; an empty slot gets hash 0.
    if (keys[slot].entry != entry) [[unlikely]]
        SetKey(slot, SlotKey{entry, entry ? IdHash(entry->ID()) : 0});
    return keys[slot];
}

void RECIPIENTES_PENDIENTES_mainclass::SetKey(std::size_t slot, SlotKey key) {
    auto& held = keys[slot];
    if (held.entry == key.entry && held.hash == key.hash) return;
    // The slot leaves the list of its old hash before `held` is overwritten, since the old hash is
    // needed to find that list. Emptied lists are erased, so the map does not grow with every id
    // ever awaited.
    if (held.entry) {
        auto at = slotsByHash.find(held.hash);
        if (at != slotsByHash.end()) {
            auto& slots = at->second;
            const auto it = std::lower_bound(slots.begin(), slots.end(), slot);
            if (it != slots.end() && *it == slot) slots.erase(it);
            if (slots.empty()) slotsByHash.erase(at);
        }
    }
    held = key;
    if (key.entry) {
        auto& slots = slotsByHash[key.hash];
        slots.insert(std::lower_bound(slots.begin(), slots.end(), slot), slot);
    }
}

bool RECIPIENTES_PENDIENTES_mainclass::Packed() {
    // The cheap path: it compares five remembered values and opens no slot. A changed reset count
    // voids it, because a reset entry may now count as free.
    if (seen.packed && seen.data == recipientes.data() && seen.size == recipientes.size() &&
        seen.count == count && seen.resets == ATLAS_OBJECT::ResetCount())
        return true;
    if (keys.size() < recipientes.size()) keys.resize(recipientes.size());
    std::size_t front = 0;
    for (; front < recipientes.size() && !IsFreeSlot(recipientes[front]); ++front)
        KeyAt(front);
    // Keys past the first free slot may be stale: the index is never asked past the front.
    const bool packed = count >= 0 && front == static_cast<std::size_t>(count) && front < recipientes.size();
    seen = Seen{packed, recipientes.data(), recipientes.size(), count, ATLAS_OBJECT::ResetCount()};
    return packed;
}

// Leaves `resets` as it was, so a reset since the last walk still makes Packed() look again.
void RECIPIENTES_PENDIENTES_mainclass::NotePacked() {
    if (!seen.packed) return;
    seen.data = recipientes.data();
    seen.size = recipientes.size();
    seen.count = count;
}

std::size_t RECIPIENTES_PENDIENTES_mainclass::NextCandidate(std::size_t slot, std::size_t hash) {
    if (!Packed()) return ScanCandidate(slot, hash);
    const auto end = static_cast<std::size_t>(count);
    // Written from outside past the front: the walk would go on there.
    if (!IsFreeSlot(recipientes[end])) [[unlikely]]
        return seen.packed = false, ScanCandidate(slot, hash);
    const auto at = slotsByHash.find(hash);
    // Slot `end` is free, so returning it stops the caller's loop. The same holds when the hash
    // has no slot left inside the front.
    if (at == slotsByHash.end()) return end;
    const auto& slots = at->second;
    const auto it = std::lower_bound(slots.begin(), slots.end(), slot);
    if (it == slots.end() || *it >= end) return end;
    // Clearing seen.packed makes the next Packed() walk the front and repair its keys; this call
    // is answered by the scan.
    if (recipientes[*it].get() != keys[*it].entry) [[unlikely]]
        return seen.packed = false, ScanCandidate(slot, hash);
    return *it;
}

std::size_t RECIPIENTES_PENDIENTES_mainclass::ScanCandidate(std::size_t slot, std::size_t hash) {
    if (keys.size() < recipientes.size()) keys.resize(recipientes.size());
    for (const std::size_t end = recipientes.size(); slot < end; ++slot) {
        const auto* entry = recipientes[slot].get();
        if (IsFreeSlot(entry)) break;
        if (KeyAt(slot).hash == hash) break;
    }
    return slot;
}

std::vector<RECIPIENTES_PENDIENTES_mainclass::EntryPtr>
RECIPIENTES_PENDIENTES_mainclass::Comprobar_recipientes(const std::string& obj_id) {
    std::vector<EntryPtr> taken;
    const std::size_t hash = IdHash(obj_id);
    // A retired entry ends the walk like an empty slot: it is never taken again.
    for (std::size_t slot = NextCandidate(0, hash);
         slot < recipientes.size() && !IsFreeSlot(recipientes[slot]); slot = NextCandidate(slot, hash)) {
        if (!recipientes[slot]->MustBeProcessed(obj_id)) {
            ++slot;
            continue;
        }
        taken.push_back(std::move(recipientes[slot]));
        // Fill the gap from the end of the packed front and look at this slot again.
        const std::size_t last = count > 0 ? static_cast<std::size_t>(count - 1) : slot;
        // The last entry moves into the gap and the slot is looked at again. With count 5 and
        // matches in slots 1, 3 and 4, slot 1 is taken, then 4 and 3 as they move into it, so they
        // come out as 1, 4, 3.
        if (last > slot && last < recipientes.size()) {
            // The key is read while the entry still sits in `last`; once it is moved out, KeyAt
            // would find an empty slot and make an empty key.
            SetKey(slot, KeyAt(last));
            recipientes[slot] = std::move(recipientes[last]);
            recipientes[last] = nullptr;
            SetKey(last, SlotKey{});
        } else {
            recipientes[slot] = nullptr;
            SetKey(slot, SlotKey{});
        }
        if (count > 0) --count;
        NotePacked();
    }
    return taken;
}

void RECIPIENTES_PENDIENTES_mainclass::Log() const {
    // Goes through the whole array and not just the front, so entries written past it from outside
    // are listed too.
    for (std::size_t slot = 0; slot < recipientes.size(); ++slot) {
        const auto& entry = recipientes[slot];
        if (entry && !entry->NULL_)
            platform::Log::message("RECIPIENTE PENDIENTE:   " + std::to_string(slot) + "   " + entry->ID());
    }
}

} // namespace KES
