#pragma once
// Timeline events as the render-state records keep them: the key kind, the event kind and, for a
// visibility event, its target structure and value.
#include "core/AtlasObject.h"

#include <memory>
#include <string>

namespace KES {
class ObjDat;
}

namespace KES::TIMELINE_lib {

enum class EventoKey { undefined = 0, fixedkey = 1, interpolated = 2 };
enum class EventoType { undefined = 0, flash = 1, flashblack = 2, hide = 3, show = 4, visibility = 5 };

class EventoInf : public ATLAS_OBJECT {
  public:
    EventoKey eventokey = EventoKey::undefined;
    EventoType eventotype = EventoType::undefined;
};

class EventoInf_visibility : public EventoInf {
  public:
    EventoInf_visibility() { eventotype = EventoType::visibility; }
    std::string TargetEstructure_ID;
    // Not owned: the target belongs to the scene's lists.
    std::weak_ptr<ObjDat> TargetEstructure_OD;
    bool val = true; // visible

    std::shared_ptr<EventoInf_visibility> Copy() const {
        return std::make_shared<EventoInf_visibility>(*this);
    }
};

} // namespace KES::TIMELINE_lib
