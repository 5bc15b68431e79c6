#pragma once
// The events of a timeline key: what a key shows or hides when the player reaches it.
#include "core/AtlasObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::TIMELINE_lib {

// The key table of a timeline has this many slots; a timeline holds at most this many keys.
inline constexpr int kTimeKeySlots = 20;

enum class EventoKey { undefined = 0, fixedkey = 1, interpolated = 2 };
enum class EventoType { undefined = 0, flash = 1, flashblack = 2, hide = 3, show = 4, visibility = 5 };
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

class EventoInf : public ATLAS_OBJECT {
  public:
    EventoKey eventokey = EventoKey::undefined;
    EventoType eventotype = EventoType::undefined;
};

// An event aimed at one structure, by visual id; the object is none when it was not in play.
class EventoInf_hide : public EventoInf {
  public:
    std::string TargetEstructure_ID;
    std::shared_ptr<ObjDat> TargetEstructure_OD;
};

class EventoInf_visibility : public EventoInf_hide {
  public:
    bool val = false;
};

struct Eventos {
    std::vector<std::shared_ptr<EventoInf>> eventos;
    int count() const { return static_cast<int>(eventos.size()); }
    // Replaces an event of the same type and target.
    void Add_Evento(const std::shared_ptr<EventoInf>& E);
};

} // namespace KES::TIMELINE_lib
