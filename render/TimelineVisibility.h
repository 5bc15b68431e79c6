#pragma once
// The timeline's hold on one object's visibility: whether it controls the object, whether it
// hides it now, and one visibility event per timeline key.
#include "annotation/TimelineEvents.h"

#include <memory>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

enum class TimeLineVisibiliy { undefined = 0, visible = 1, unvisible = 2 };

class AdT {
  public:
    using Event = std::shared_ptr<TIMELINE_lib::EventoInf_visibility>;

    ObjDat* Root_ObjDat = nullptr;
    bool active = false;
    bool disable_renderer = false;

    AdT& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // Keeps n_hidden of the scene's in-play list; `active` and the renderer are not touched.
    void Set_visibility(bool v);
    // An uncontrolled object is always visible.
    bool Get_visibility() const { return !active || !disable_renderer; }
    // Empty before the first Inicializar.
    const std::vector<Event>& Get_eventos_visibility() const { return eventos_visibility; }
    bool HasEvents() const { return hasEvents; }
    // One empty slot per timeline key; a length change drops every stored event.
    void Inicializar();
    // Stores a visibility event in its key's slot; other kinds are ignored.
    void Set_evento(const std::shared_ptr<TIMELINE_lib::EventoInf>& EV, int index);
    // Empties one key's slot (out of range: nothing); the next Fill_eventos_visibility refills it.
    void Clear_evento(int index);
    // Keys before the first fixed key are visible; every other non-fixed key carries the value of
    // the nearest fixed key before it.
    void Fill_eventos_visibility();
    // The value of the nearest fixed key at or before `index`; true when there is none.
    bool eventos_visibility_find_interpolatedvalue(int index) const;

  private:
    std::vector<Event> eventos_visibility;
    bool hasEvents = false;
    Event Template() const;
};

} // namespace KES::ASIGNADORES_lib
