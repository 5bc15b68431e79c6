/*
 * Owns the single GV object that holds the packs and runs its two passes. UpdateFX samples the
 * pointer; LateUpdateFX then measures how far it moved since the previous late pass, rolls the
 * press times and interaction state over, and turns to the pending downloads last. The Pack
 * functions go through GV::get(), so the first call to one builds all the packs.
 */
#include "core/GV.h"
#include "core/GlobalFrame.h"
#include "core/PackAccess.h"

#include "core/MEM_lib.h"
#include "interaction/AA_lib.h"
#include "net/DownloadScheduler.h"
#include "net/NetStatics.h"
#include "platform/base/FrameClock.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KES {
namespace {

std::unique_ptr<GV>& instance() {
    static std::unique_ptr<GV> gv;
    return gv;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void smooth(float& interpolated, float difference) {
    // Goes half way towards a non-zero difference but only 15 % of the way back at rest: from 0, a
    // difference of 10 gives 5, then 7.5, and the first pass at rest 6.375. The cut-off below ends
    // a decay that would otherwise linger near 0.
    interpolated = lerp(interpolated, difference, difference == 0 ? 0.15f : 0.5f);
    if (std::fabs(interpolated) < 0.05f) interpolated = 0;
}

// How far the pointer moved since the last late pass, and how long it has rested.
void PointerDeltas(GV_packs::MOUSE& m) {
    // Old minus new, so a move from x 100 to 110 gives -10. The last position may be overwritten
    // only after this, or the difference would be 0.
    m.differenceX = m.last_ScreenX - m.current_Screen.x;
    m.differenceY = m.last_ScreenY - m.current_Screen.y;
    smooth(m.differenceX_interpolated, m.differenceX);
    smooth(m.differenceY_interpolated, m.differenceY);
    // Keeps 90 % of the sum: from 0, a difference of 10 leaves 9, then 8.1 after a pass at rest.
    m.Innertia = glm::mix(m.Innertia + glm::vec2(m.differenceX, m.differenceY), glm::vec2(0.0f), 0.1f);
    m.last_ScreenX = m.current_Screen.x;
    m.last_ScreenY = m.current_Screen.y;
    m.last_Screen = {m.last_ScreenX, m.last_ScreenY};
    m.last_Screen_InvY = {m.last_ScreenX,
                          static_cast<float>(platform::SystemInfo::screenHeight()) - m.last_ScreenY};
    if (m.differenceX != 0 || m.differenceY != 0)
        m.TimeWithoutMove = 0;
    else
        m.TimeWithoutMove += platform::FrameClock::deltaTime();
}

// The press times of this frame become the last ones; a released button starts again from 0.
void PressTimes(GV_packs::MOUSE& m) {
    // Copied before the reset, so a press of 0.4 s can still be read here after the pass that
    // finds the button up.
    m.Last_LeftTimePressed = m.LeftTimePressed;
    if (!m.Pressed) m.LeftTimePressed = 0;
    m.Last_RightTimePressed = m.RightTimePressed;
    if (!m.RightPressed) m.RightTimePressed = 0;
}

} // namespace

GV& GV::get() {
    // instance() stays null while the constructor runs, so a pack whose constructor called get()
    // would recurse without end.
    if (!instance()) instance().reset(new GV());
    return *instance();
}

void GV::Rebuild() {
    // The new packs are built after both resets, since TRANS takes its default locale while being
    // constructed. References to packs obtained before this call dangle afterwards.
    instance().reset();
    TRANS_lib::ResetLocales();
    ENLACER_lib::ResetStatics();
    instance().reset(new GV());
}

void GV::UpdateFX(const FxArgs&) {
    get().MOUSE.RefreshMousePosition();
    MEM_lib::Evaluar_FreeRAM();
}

void GV::LateUpdateFX(const FxArgs&) {
    auto& gv = get();
    PointerDeltas(gv.MOUSE);
    PressTimes(gv.MOUSE);

    auto& aa = gv.STAGEs.main.ACT.AA;
    AA_lib::actualizar_LAST();
    AA_lib::actualizar_parado();
    aa.permitir_Corout_2o_plano = AA_lib::Permitir_Coroutinas();
    aa.desplazar_CameraTarget_MANUALMENTE = false;

    ENLACER_lib::ComenzarDescargasPendiente();
}

namespace Pack {

LOG_lib::DebugConsole& LOG() {
    return GV::get().LOG;
}
GV_packs::ENLACER& ENLACER() {
    return GV::get().ENLACER;
}
GV_packs::OFFMODE& OFFMODE() {
    return GV::get().OFFMODE;
}
GV_packs::RAYCAST& RAYCAST() {
    return GV::get().RAYCAST;
}
GV_packs::SHADERs& SHADERs() {
    return GV::get().SHADERs;
}
GV_packs::QUALITYs& QUALITYs() {
    return GV::get().QUALITYs;
}
GV_packs::SOUND& SOUND() {
    return GV::get().SOUND;
}
GV_packs::MOUSE& MOUSE() {
    return GV::get().MOUSE;
}
GV_packs::HISTOLOGYS& HISTOLOGYS() {
    return GV::get().HISTOLOGYS;
}
GV_packs::USER& USER() {
    return GV::get().USER;
}
GV_packs::LAUNCH& LAUNCH() {
    return GV::get().LAUNCH;
}
GV_packs::TOOLS& TOOLS() {
    return GV::get().TOOLS;
}
GV_packs::TASKS& TASKS() {
    return GV::get().TASKS;
}
GV_packs::FLASHMSG& FLASHMSG() {
    return GV::get().FLASHMSG;
}
GV_packs::RESOURCES& RESOURCES() {
    return GV::get().RESOURCES;
}
GV_packs::SOFTWARE& SOFTWARE() {
    return GV::get().SOFTWARE;
}
GV_packs::TRANS& TRANS() {
    return GV::get().TRANS;
}
GV_packs::TXTs& TXTs() {
    return GV::get().TXTs;
}
GV_packs::GUIs& GUIs() {
    return GV::get().GUIs;
}
GV_packs::PRO& PRO() {
    return GV::get().PRO;
}
GV_packs::STAGEs& STAGEs() {
    return GV::get().STAGEs;
}

} // namespace Pack

namespace GlobalFrame {

void UpdateFX(const FxArgs& e) {
    GV::UpdateFX(e);
}

void LateUpdateFX(const FxArgs& e) {
    GV::LateUpdateFX(e);
}

} // namespace GlobalFrame

} // namespace KES
