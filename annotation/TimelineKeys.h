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

// An event that hides one structure, by visual id; the object is none when it was not in play.
class EventoInf_hide : public EventoInf {
  public:
    EventoInf_hide() { eventotype = EventoType::hide; }
    std::string TargetEstructure_ID;
    // Not owned: the target belongs to the scene's lists.
    std::weak_ptr<ObjDat> TargetEstructure_OD;
};

struct Eventos {
    std::vector<std::shared_ptr<EventoInf>> eventos;
    int count() const { return static_cast<int>(eventos.size()); }
    // Replaces an event of the same type and target.
    void Add_Evento(const std::shared_ptr<EventoInf>& E);
};

} // namespace KES::TIMELINE_lib
