#include "annotation/TimelineKeys.h"

#include <algorithm>

namespace KES::TIMELINE_lib {
namespace {

std::string TargetOf(const EventoInf& E) {
    const auto* aimed = dynamic_cast<const EventoInf_hide*>(&E);
    return aimed ? aimed->TargetEstructure_ID : std::string();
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
