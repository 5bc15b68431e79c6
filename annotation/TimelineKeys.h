#pragma once
// The events of a timeline key: what a key shows or hides when the player reaches it.
#include "annotation/TimelineEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::TIMELINE_lib {

// The key table of a timeline has this many slots; a timeline holds at most this many keys.
inline constexpr int kTimeKeySlots = 20;

enum class TimeIndicatorType {
    undefined = 0,
    flecha = 1,
    circulo = 2,
    recta = 3,
    arco1 = 4,
    arco2 = 5,
    arco3 = 6,
    angulo1 = 7,
    angulo2 = 8,
    angulo3 = 9,
    rotacionDCH = 10,
    rotacionIZQ = 11,
    angulacion90DCH = 12,
    angulacion90IZQ = 13,
    movstep = 14
};

// A key's events in a slot array: events fill slots 0 to count - 1, later slots are empty. The
// array grows by doubling and never shrinks.
class Eventos {
  public:
    int count = 0;
    std::vector<std::shared_ptr<EventoInf>> eventoinf_list;

    std::vector<std::shared_ptr<EventoInf>>& Get_Eventos() { return eventoinf_list; }
    const std::vector<std::shared_ptr<EventoInf>>& Get_Eventos() const { return eventoinf_list; }
    // Replaces the held event of the same kind for the same target; returns E.
    std::shared_ptr<EventoInf> Add_Evento(const std::shared_ptr<EventoInf>& E);
    // The held hide, show or visibility event of current_E's kind for its target; the key kind
    // and the value are not compared.
    std::shared_ptr<EventoInf> FindEvent(const std::shared_ptr<EventoInf>& current_E) const;
    // Removes E itself (not an equal event); the last event takes its slot.
    void Delete_Evento(const std::shared_ptr<EventoInf>& E);
    // Records every held visibility event at this key in its target's per-key slots.
    void PropagateEventos(int k_index) const;
    // Nothing for other kinds or a target not in play.
    static void PropagateEvento(const std::shared_ptr<EventoInf>& E, int k_index);
};

} // namespace KES::TIMELINE_lib
