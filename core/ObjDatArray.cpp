/*
 * Keeps scene-object records packed at the front of an array, with totals adjusted by each add and
 * remove. The scans stop at the first empty slot, so they depend on there being no gaps.
 */
#include "core/ObjDatArray.h"

#include "core/ObjDat.h"

#include "core/MEM_lib.h"

namespace KES::GV_packs {

// Reads the record's state at the moment of the call, so an add and a later remove cancel out only
// if that state is the same both times.
void ObjDatArray::count(const ObjDat& od, int sign) {
    if (od.AdH._selected) n_selected += sign;
    if (od.AdH.IsColored()) n_colored += sign;
    if (od.AdP.Get_PlanoActivo()) n_cortadoplano += sign;
    if (od.AdE.Get_BisturiActivo()) n_cortadoesferico += sign;
    if (od.AdT.disable_renderer) n_hidden += sign;
    Vertices += sign * od.VertexCount();
}

std::shared_ptr<ObjDat> ObjDatArray::Find(const ObjDat* OD) const {
    for (const auto& entry : objs) {
        if (!entry) return nullptr;
        if (entry.get() == OD) return entry;
    }
    return nullptr;
}

std::shared_ptr<ObjDat> ObjDatArray::Add(const std::shared_ptr<ObjDat>& OD) {
    // With the initial 50 slots, the array grows when the 49th entry is added, as n_counter is
    // then 48.
    if (n_counter >= static_cast<int>(objs.size()) - 2) MEM_lib::Grow_Builtin(objs);
    objs[static_cast<std::size_t>(n_counter)] = OD;
    ++n_counter;
    if (OD) count(*OD, +1);
    return OD;
}

void ObjDatArray::Remove(const ObjDat* OD) {
    for (std::size_t i = 0; i < objs.size(); ++i) {
        const auto& entry = objs[i];
        if (!entry || !entry->informacion) return;
        if (entry.get() != OD) continue;
        if (n_counter <= 0) return;
        // This copy keeps the record alive for the final count after its slot is overwritten.
        auto removed = entry;
        const auto last = static_cast<std::size_t>(n_counter - 1);
        // Order is not kept: with four entries, removing slot 1 moves slot 3 there and leaves
        // three.
        objs[i] = objs[last];
        objs[last].reset();
        if (last + 1 < objs.size()) objs[last + 1].reset();
        --n_counter;
        count(*removed, -1);
        return;
    }
}

void ObjDatArray::RefreshCounters() {
    n_counter = n_selected = n_colored = n_cortadoplano = n_cortadoesferico = n_hidden = Vertices = 0;
    for (const auto& entry : objs) {
        if (!entry || !entry->informacion) break;
        ++n_counter;
        count(*entry, +1);
    }
}

std::shared_ptr<ObjDat> ObjDatArray::FindByVisualID(const std::string& VisualID) const {
    for (const auto& entry : objs) {
        if (!entry) break;
        // An entry without a structure record is passed over here, whereas Remove and
        // RefreshCounters stop at it.
        if (entry->informacion && entry->informacion->VisualID == VisualID) return entry;
    }
    return nullptr;
}

void ObjDatArray::Clear(const ObjDat*) {
    for (auto& entry : objs) {
        if (!entry) break;
        entry.reset();
    }
    n_counter = n_selected = n_colored = n_cortadoplano = n_cortadoesferico = n_hidden = Vertices = 0;
}

} // namespace KES::GV_packs
