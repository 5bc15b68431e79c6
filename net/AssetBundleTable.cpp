/*
 * Keeps the shared table of bundle entries and the count of those in use. Adding fills the first
 * free slot, finding compares hashes from the front, and unloading empties the hash in place so
 * that the slot can be reused.
 */
#include "net/AssetBundleTable.h"

#include "composition/AtlasMesh.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

namespace KES::ENLACER_lib {
namespace {

// An unloaded entry keeps its slot with an empty hash; the table treats it like an empty slot.
bool IsFreeBundleSlot(const std::shared_ptr<ATLAS_Assetbundle_loaded2>& entry) {
    return !entry || entry->hash.empty();
}

} // namespace

void Anadir_AssetBundle(const std::shared_ptr<ATLAS_Assetbundle_loaded2>& AB) {
    auto& net = Pack::ENLACER();
    auto& table = net.ASSETBUNDLES_ARRAY;
    for (auto& slot : table) {
        if (!IsFreeBundleSlot(slot)) continue;
        // The entry needs a hash: without one it is counted, yet its slot still reads as free and
        // the next add overwrites it.
        slot = AB;
        ++net.Assetbundle_Count;
        break;
    }
    // With 10 slots, the add that brings the count to 8 doubles the table to 20; the new slots are
    // null and so free.
    if (static_cast<std::size_t>(net.Assetbundle_Count) + 2 >= table.size()) {
        platform::Log::warning(" ASSETBUNDLES_ARRAY lleno al 90%");
        table.resize(table.size() * 2);
    }
}

std::shared_ptr<ATLAS_Assetbundle_loaded2> Find_AssetBundle(std::string_view hash) {
    for (const auto& entry : Pack::ENLACER().ASSETBUNDLES_ARRAY) {
        if (IsFreeBundleSlot(entry)) return nullptr;
        if (entry->hash != hash) continue;
        // These logs are only diagnostic; the entry is returned either way.
        if (entry->AM) platform::Log::error("Asset bundle found. Crashes with   " + entry->AM->ID());
        if (entry->AMovie) platform::Log::error("Asset bundle found. Crashes with   " + entry->AMovie->ID());
        return entry;
    }
    return nullptr;
}

void UnloadAll_AssetBundles() {
    auto& net = Pack::ENLACER();
    for (auto& entry : net.ASSETBUNDLES_ARRAY) {
        // Entries with a hash but no bundle stay in the table and in the count.
        if (!entry || entry->hash.empty() || !entry->AssetBundle) continue;
        entry->AssetBundle = false;
        entry->hash.clear();
        --net.Assetbundle_Count;
    }
}

} // namespace KES::ENLACER_lib
