#include "render/AccionActual.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"
#include "platform/input/Input.h"

void AccionActual::update() {
    auto& act = KES::Pack::STAGEs().main.ACT;
    act.AA.MousePos = platform::Input::mousePosition();
    act.AA.MousePos_Difference = act.AA.MousePos - act.LAST.MousePos;
    // How the camera stood at the end of the last frame.
    const auto& last = act.LAST;
    if (last.orbitando || last.moviendo_CameraTarget || last.desplazar_CameraTarget_MANUALMENTE ||
        last.zooming) {
        const auto now = static_cast<float>(platform::FrameClock::time());
        auto& mouse = KES::Pack::MOUSE();
        mouse.TimeStart = now - 1.0f;
        mouse.TimeFinal = now + 1.0f;
    }
}
