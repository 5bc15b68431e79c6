#include "annotation/TimelineKeys.h"

#include <algorithm>

namespace KES::TIMELINE_lib {
namespace {

std::string TargetOf(const EventoInf& E) {
    if (const auto* hide = dynamic_cast<const EventoInf_hide*>(&E)) return hide->TargetEstructure_ID;
    if (const auto* shown = dynamic_cast<const EventoInf_visibility*>(&E)) return shown->TargetEstructure_ID;
    return {};
}

} // namespace

void Eventos::Add_Evento(const std::shared_ptr<EventoInf>& E) {
    if (!E) return;
    std::erase_if(eventos, [&](const std::shared_ptr<EventoInf>& old) {
        return old && old->eventotype == E->eventotype && TargetOf(*old) == TargetOf(*E);
    });
    eventos.push_back(E);
}

} // namespace KES::TIMELINE_lib
