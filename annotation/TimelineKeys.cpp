/*
 * Keeps the events of a timeline key in a packed slot array and hands the visibility events on to
 * their targets. Add_Evento uses FindEvent and Delete_Evento to drop an earlier event of the same
 * kind and target before it fills the first free slot. Delete_Evento closes the gap it makes, and
 * PropagateEventos relies on that when it walks only the first count slots.
 */
#include "annotation/TimelineKeys.h"

#include "core/AtlasStage.h"
#include "core/MEM_lib.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"

namespace KES::TIMELINE_lib {
namespace {

// Flash kinds also derive from EventoInf_target but are left out, so FindEvent does not match them
// and Add_Evento adds them without replacing one.
bool HasTarget(EventoType t) {
    return t == EventoType::hide || t == EventoType::show || t == EventoType::visibility;
}

// The pointer refers to the string inside E and is valid only while E lives.
const std::string* TargetOf(const EventoInf& E) {
    const auto* target = dynamic_cast<const EventoInf_target*>(&E);
    return target ? &target->TargetEstructure_ID : nullptr;
}

} // namespace

std::shared_ptr<EventoInf> Eventos::FindEvent(const std::shared_ptr<EventoInf>& current_E) const {
    if (!current_E || !HasTarget(current_E->eventotype)) return nullptr;
    const std::string* wanted = TargetOf(*current_E);
    if (!wanted) return nullptr;
    for (const auto& E : eventoinf_list) {
        if (!E || E->eventotype != current_E->eventotype) continue;
        if (const std::string* id = TargetOf(*E); id && *id == *wanted) return E;
    }
    return nullptr;
}

std::shared_ptr<EventoInf> Eventos::Add_Evento(const std::shared_ptr<EventoInf>& E) {
    if (!E) return E;
    // Also covers E being held already: it is taken out and added again, not stored twice.
    if (auto old = FindEvent(E)) Delete_Evento(old);
    if (static_cast<std::size_t>(count) + 1 >= eventoinf_list.size()) MEM_lib::Grow_Builtin(eventoinf_list);
    for (auto& slot : eventoinf_list) {
        // A slot whose event has the undefined kind counts as free and is overwritten.
        if (slot && slot->eventotype != EventoType::undefined) continue;
        slot = E;
        break;
    }
    ++count;
    return E;
}

void Eventos::Delete_Evento(const std::shared_ptr<EventoInf>& E) {
    if (!E || count <= 0) return;
    const auto last = static_cast<std::size_t>(count - 1);
    for (std::size_t i = 0; i <= last && i < eventoinf_list.size(); ++i) {
        if (eventoinf_list[i] != E) continue;
        // Deleting B from A, B, C, D leaves A, D, C, so slot order is not the order of adding.
        // When E is the last event it is copied onto itself and then cleared.
        eventoinf_list[i] = eventoinf_list[last];
        eventoinf_list[last] = nullptr;
        --count;
        return;
    }
}

void Eventos::PropagateEventos(int k_index) const {
    for (int i = 0; i < count && i < static_cast<int>(eventoinf_list.size()); ++i)
        if (const auto& E = eventoinf_list[static_cast<std::size_t>(i)]) PropagateEvento(E, k_index);
}

void Eventos::PropagateEvento(const std::shared_ptr<EventoInf>& E, int k_index) {
    if (!E || E->eventotype != EventoType::visibility) return;
    const std::string* id = TargetOf(*E);
    if (!id) return;
    if (auto OD = Pack::STAGEs().main.GOs.InPlay.FindByVisualID(*id)) OD->AdT.Set_evento(E, k_index);
}

} // namespace KES::TIMELINE_lib
