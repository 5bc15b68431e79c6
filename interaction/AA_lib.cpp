#include "interaction/AA_lib.h"

#include "core/GV.h"

namespace KES::AA_lib {

void actualizar_LAST() {
    auto& act = GV::get().STAGEs.main.ACT;
    act.LAST = act.AA;
}

void actualizar_parado() {
    auto& aa = GV::get().STAGEs.main.ACT.AA;
    aa.parado = !(aa.camera_moving || aa.orbiting || aa.zooming || aa.circle_selecting ||
                  aa.timeline_playing || aa.cut_orienting_or_sliding || aa.taking_screenshot);
}

bool Permitir_Coroutinas() {
    const auto& aa = GV::get().STAGEs.main.ACT.AA;
    return !(aa.camera_moving || aa.orbiting || aa.zooming || aa.desplazar_CameraTarget_MANUALMENTE ||
             aa.circle_selecting || aa.timeline_playing || aa.cut_alt_sliding || aa.pointer_down);
}

} // namespace KES::AA_lib
