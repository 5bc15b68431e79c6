#pragma once
// The pending receivers: who waits for which item id, with the task item to complete when the
// item is handed over. Entries are packed at the front of a slot array that grows by doubling.
// Every arrival walks the packed front, so a parallel array holds each slot's id hash and an index
// holds each hash's slots: the walk goes from one slot of the hash to the next and opens an
// entry's id only there. An entry's id is fixed once it waits.
#include "core/AtlasObject.h"
#include "core/TaskItem.h"
#include "net/Recipiente.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KES {

class RECIPIENTES_PENDIENTES_mainclass {
  public:
    static constexpr std::size_t kInitialSlots = 4000;

    // One waiting receiver; its id is the id of the awaited item.
    class RECIPIENTE_PENDIENTE : public ATLAS_OBJECT {
      public:
        bool pendiente_de_revision = false;
        std::shared_ptr<TASK_lib::TASK_ITEM> TI;
        ENLACER_lib::Recipiente recipiente;
        bool revisado = false;

        // True (and marks the entry taken) when it waits for `ID` and was not taken yet.
        bool MustBeProcessed(const std::string& ID);
    };
    using EntryPtr = std::shared_ptr<RECIPIENTE_PENDIENTE>;

    int count = 0;
    std::vector<EntryPtr> recipientes = std::vector<EntryPtr>(kInitialSlots);

    // Queues a receiver for `ID` (an empty id gets a generated one) in the first free slot; the
    // array doubles (warning logged) when the entry lands in its last slot. Never fails.
    EntryPtr anadir_RECIPIENTE_PENDIENTE(std::shared_ptr<TASK_lib::TASK_ITEM> TI, const std::string& ID,
                                         ENLACER_lib::Recipiente recipiente);
    // Takes out every entry waiting for `obj_id`, in the order met; the gaps are filled from the
    // end of the packed front. An empty list when none waits. Never fails.
    std::vector<EntryPtr> Comprobar_recipientes(const std::string& obj_id);
    // One message line per entry held: slot and awaited id.
    void Log() const;

  private:
    // The hash of the id of the entry in the same slot. A key whose entry is not the slot's
    // (the slot array changed from outside) is made again before it is used.
    struct SlotKey {
        const RECIPIENTE_PENDIENTE* entry = nullptr;
        std::size_t hash = 0;
    };
    std::vector<SlotKey> keys;
    // The slots of each id hash, ascending: the keys again, so that an arrival goes straight to
    // the slots that may wait for it instead of walking the whole front.
    std::unordered_map<std::size_t, std::vector<std::size_t>> slotsByHash;
    // What the index was last seen to agree with. While all of it still holds, the packed front
    // is slots 0..count-1 and no entry in it was reset; otherwise the walk looks at every slot.
    struct Seen {
        bool packed = false;
        const EntryPtr* data = nullptr;
        std::size_t size = 0;
        int count = 0;
        std::uint64_t resets = 0;
    } seen;

    // The key of `slot`, made again when it is not its entry's; `keys` covers every slot.
    SlotKey& KeyAt(std::size_t slot);
    // Sets the key of `slot` and keeps `slotsByHash` in step.
    void SetKey(std::size_t slot, SlotKey key);
    // True when the packed front is as last seen; otherwise walks it once to see it again.
    bool Packed();
    void NotePacked();
    // From `slot` on, the first slot that ends the walk or whose key has `hash`.
    std::size_t NextCandidate(std::size_t slot, std::size_t hash);
    std::size_t ScanCandidate(std::size_t slot, std::size_t hash);
};

} // namespace KES
