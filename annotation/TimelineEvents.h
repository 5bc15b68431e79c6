#pragma once
// Timeline events: what a key shows or hides from that key on. Only visibility events have an
// effect; hide and show events come from older compositions until the load converts them, and
// flash events have records but no behaviour.
#include "core/AtlasObject.h"

#include <memory>
#include <string>

namespace KES {
class ObjDat;
}

namespace KES::TIMELINE_lib {

enum class EventoKey { undefined = 0, fixedkey = 1, interpolated = 2 };
enum class EventoType { undefined = 0, flash = 1, flashblack = 2, hide = 3, show = 4, visibility = 5 };

// Whoever makes an event sets both kinds.
class EventoInf : public ATLAS_OBJECT {
  public:
    EventoKey eventokey = EventoKey::undefined;
    EventoType eventotype = EventoType::undefined;
};

// The structure an event is about: its record's visible id, and its object while in play.
class EventoInf_target : public EventoInf {
  public:
    std::string TargetEstructure_ID;
    // Not owned: the target belongs to the scene's lists.
    std::weak_ptr<ObjDat> TargetEstructure_OD;
};

class EventoInf_flash : public EventoInf_target {};
class EventoInf_flashblack : public EventoInf_target {};
class EventoInf_hide : public EventoInf_target {};
class EventoInf_show : public EventoInf_target {};

class EventoInf_visibility : public EventoInf_target {
  public:
    bool val = false; // true: shown

    std::shared_ptr<EventoInf_visibility> Copy() const {
        return std::make_shared<EventoInf_visibility>(*this);
    }
};

} // namespace KES::TIMELINE_lib
