#include "render/AccionActual.h"

#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/input/Input.h"

using KES::GV;

void AccionActual::update() {
    auto& gv = GV::get();
    auto& act = gv.STAGEs.main.ACT;
    act.AA.MousePos = platform::Input::mousePosition();
    act.AA.MousePos_Difference = act.AA.MousePos - act.LAST.MousePos;
    // How the camera stood at the end of the last frame.
    const auto& last = act.LAST;
    if (last.orbitando || last.moviendo_CameraTarget || last.desplazar_CameraTarget_MANUALMENTE ||
        last.zooming) {
        const auto now = static_cast<float>(platform::FrameClock::time());
        gv.MOUSE.TimeStart = now - 1.0f;
        gv.MOUSE.TimeFinal = now + 1.0f;
    }
}
