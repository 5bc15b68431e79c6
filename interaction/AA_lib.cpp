#include "interaction/AA_lib.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"

namespace KES::AA_lib {

void actualizar_LAST() {
    auto& act = Pack::STAGEs().main.ACT;
    act.LAST = act.AA;
}

void actualizar_parado() {
    auto& aa = Pack::STAGEs().main.ACT.AA;
    aa.parado = !(aa.camera_moving || aa.orbiting || aa.zooming || aa.circle_selecting ||
                  aa.timeline_playing || aa.cut_orienting_or_sliding || aa.taking_screenshot);
}

bool Permitir_Coroutinas() {
    const auto& aa = Pack::STAGEs().main.ACT.AA;
    return !(aa.camera_moving || aa.orbiting || aa.zooming || aa.desplazar_CameraTarget_MANUALMENTE ||
             aa.circle_selecting || aa.timeline_playing || aa.cut_alt_sliding || aa.pointer_down);
}

} // namespace KES::AA_lib
