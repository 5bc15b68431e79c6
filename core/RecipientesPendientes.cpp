#include "core/RecipientesPendientes.h"

#include "core/MEM_lib.h"
#include "platform/base/Log.h"

#include <functional>

namespace KES {
namespace {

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

    std::size_t slot = 0;
    while (slot < recipientes.size() && !IsFreeSlot(recipientes[slot]))
        ++slot;
    if (slot == recipientes.size()) MEM_lib::Grow_Builtin(recipientes); // only after outside tampering
    recipientes[slot] = entry;
    if (keys.size() < recipientes.size()) keys.resize(recipientes.size());
    keys[slot] = SlotKey{entry.get(), IdHash(entry->ID())};
    ++count;
    if (slot + 1 == recipientes.size()) {
        platform::Log::warning(" RECIPIENTES_PENDIENTES lleno al 90%");
        MEM_lib::Grow_Builtin(recipientes);
    }
    return entry;
}

RECIPIENTES_PENDIENTES_mainclass::SlotKey& RECIPIENTES_PENDIENTES_mainclass::KeyAt(std::size_t slot) {
    auto& key = keys[slot];
    const auto* entry = recipientes[slot].get();
    if (key.entry != entry) [[unlikely]]
        key = SlotKey{entry, entry ? IdHash(entry->ID()) : 0};
    return key;
}

std::size_t RECIPIENTES_PENDIENTES_mainclass::NextCandidate(std::size_t slot, std::size_t hash) {
    if (keys.size() < recipientes.size()) keys.resize(recipientes.size());
    const EntryPtr* entries = recipientes.data();
    SlotKey* key = keys.data();
    for (const std::size_t end = recipientes.size(); slot < end; ++slot) {
        const auto* entry = entries[slot].get();
        if (IsFreeSlot(entry)) break;
        if (key[slot].entry != entry) [[unlikely]]
            key[slot] = SlotKey{entry, IdHash(entry->ID())};
        if (key[slot].hash == hash) break;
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
        if (last > slot && last < recipientes.size()) {
            keys[slot] = KeyAt(last);
            recipientes[slot] = std::move(recipientes[last]);
            recipientes[last] = nullptr;
            keys[last] = SlotKey{};
        } else {
            recipientes[slot] = nullptr;
            keys[slot] = SlotKey{};
        }
        if (count > 0) --count;
    }
    return taken;
}

void RECIPIENTES_PENDIENTES_mainclass::Log() const {
    for (std::size_t slot = 0; slot < recipientes.size(); ++slot) {
        const auto& entry = recipientes[slot];
        if (entry && !entry->NULL_)
            platform::Log::message("RECIPIENTE PENDIENTE:   " + std::to_string(slot) + "   " + entry->ID());
    }
}

} // namespace KES
