/*
 * Keeps one visibility event per timeline key and the object's hidden state. Fixed events are
 * stored by key, and Fill_eventos_visibility spreads their values over the other slots. The slot
 * list follows the stage's key count, which Inicializar checks before a store or a fill.
 */
#include "render/TimelineVisibility.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "render/SceneCounters.h"

namespace KES::ASIGNADORES_lib {

void AdT::Set_visibility(bool v) {
    StepSceneCounter(SceneCounter::hidden, disable_renderer, !v);
    disable_renderer = !v;
}

void AdT::Inicializar() {
    // A negative key count is taken as zero.
    const auto keys = static_cast<std::size_t>(std::max(Pack::STAGEs().main.TIMELINE.KeyCount, 0));
    if (hasEvents && eventos_visibility.size() == keys) return;
    eventos_visibility.assign(keys, nullptr);
    hasEvents = true;
}

void AdT::Set_evento(const std::shared_ptr<TIMELINE_lib::EventoInf>& EV, int index) {
    // Sizing the slots first makes the range test below use the current key count.
    Inicializar();
    auto visibility = std::dynamic_pointer_cast<TIMELINE_lib::EventoInf_visibility>(EV);
    if (!visibility || visibility->eventotype != TIMELINE_lib::EventoType::visibility) return;
    if (index < 0 || static_cast<std::size_t>(index) >= eventos_visibility.size()) return;
    eventos_visibility[static_cast<std::size_t>(index)] = visibility;
}

void AdT::Clear_evento(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < eventos_visibility.size())
        eventos_visibility[static_cast<std::size_t>(index)] = nullptr;
}

AdT::Event AdT::Template() const {
    auto e = std::make_shared<TIMELINE_lib::EventoInf_visibility>();
    e->eventokey = TIMELINE_lib::EventoKey::interpolated;
    e->eventotype = TIMELINE_lib::EventoType::visibility;
    if (Root_ObjDat && Root_ObjDat->informacion) e->TargetEstructure_ID = Root_ObjDat->informacion->ID();
    if (Root_ObjDat) e->TargetEstructure_OD = Pack::STAGEs().main.GOs.InPlay.Find(Root_ObjDat);
    e->val = true;
    return e;
}

void AdT::Fill_eventos_visibility() {
    Inicializar();
    const auto model = Template();
    for (std::size_t i = 0; i < eventos_visibility.size(); ++i) {
        auto& slot = eventos_visibility[i];
        if (!slot) slot = model->Copy();
        // Fixed keys stay as stored. The pass runs upwards so that each slot copies an already
        // settled neighbour: five keys with only key 2 fixed to false give true, true, false,
        // false, false.
        if (slot->eventokey != TIMELINE_lib::EventoKey::interpolated) continue;
        if (i == 0) {
            slot = model->Copy();
        } else {
            slot = eventos_visibility[i - 1]->Copy();
            // The copy may come from a fixed key and would otherwise count as fixed itself on the
            // next fill.
            slot->eventokey = TIMELINE_lib::EventoKey::interpolated;
        }
    }
}

bool AdT::eventos_visibility_find_interpolatedvalue(int index) const {
    if (!hasEvents || index < 0) return true;
    // An index past the end starts at the last key; with no slots this is -1, the loop is skipped
    // and the answer is true.
    const int last = std::min(index, static_cast<int>(eventos_visibility.size()) - 1);
    for (int i = last; i >= 0; --i) {
        const auto& e = eventos_visibility[static_cast<std::size_t>(i)];
        if (e && e->eventokey == TIMELINE_lib::EventoKey::fixedkey) return e->val;
    }
    return true;
}

} // namespace KES::ASIGNADORES_lib
