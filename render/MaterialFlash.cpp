/*
 * Animates a colour offset over frames: it grows in equal steps, shrinks by the same steps and is
 * reset at the end, with a refresh of the material after each step. Both public entries go through
 * one gate, which accepts only 3D models and refuses while a flash is marked as running.
 */
#include "core/ObjDat.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/Component.h"
#include "render/ColorLib.h"
#include "render/MaterialState.h"

namespace KES::ASIGNADORES_lib {
namespace {
// About one frame: as long as the last frame took.
platform::wait::Seconds oneFrame() {
    return {platform::FrameClock::deltaTime()};
}
} // namespace

void AdH::Flash(platform::Component& host, FlashPart part) {
    startFlash(host, false, part);
}

void AdH::FlashInverse(platform::Component& host, FlashPart part) {
    startFlash(host, true, part);
}

void AdH::startFlash(platform::Component& host, bool inverse, FlashPart part) {
    if (!Root_ObjDat || Root_ObjDat->SOType != SceneObjectType::model3D || flashing) return;
    host.startRoutine(Flash_Cor(inverse, part));
}

platform::Routine AdH::Flash_Cor(bool inverse, FlashPart part) {
    // A copy held by the routine itself, so the test after a wait reads nothing from a record that
    // may be gone.
    const std::weak_ptr<char> alive = alive_;
    const int m = inverse ? 10 : 1;
    const float d = inverse ? -0.05f : 1.0f;
    flashing = true;
    FlashingColor = FlashingColor_back = kBlack;
    const float L = COLOR_lib::RGB2HSL(_Trasero).L;
    const bool backward = part == FlashPart::backward;
    const float s = backward && L > 0.5f ? -1.0f : 1.0f;
    // For backward with L = 0.8 and m = 1, f is 0.2 / 8 = 0.025 and s is -1, so a light back
    // darkens by 0.2 in eight steps; with L = 0.3 it brightens by 0.3.
    const float f = (backward ? (L > 0.5f ? 1 - L : L) : 0.5f) / static_cast<float>(8 * m);
    const bool front = part == FlashPart::both || part == FlashPart::forward;
    const bool back = part == FlashPart::both || backward;
    const glm::vec4 frontStep = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) * d;
    const glm::vec4 backStep = glm::vec4(f, f, f, 1.0f) * d * s;
    Refresh_SelectionColor();
    co_await oneFrame();
    if (alive.expired()) co_return;
    for (int i = 0; i < 8 * m; ++i) {
        if (front) FlashingColor += frontStep;
        if (back) FlashingColor_back += backStep;
        Refresh_SelectionColor();
        co_await oneFrame();
        if (alive.expired()) co_return;
    }
    for (int i = 0; i < 8 * m; ++i) {
        if (front) FlashingColor -= frontStep;
        if (back) FlashingColor_back -= backStep;
        Refresh_SelectionColor();
        // No wait after the last step, so the exact reset below lands in the same frame.
        if (i + 1 == 8 * m) break;
        co_await oneFrame();
        if (alive.expired()) co_return;
    }
    FlashingColor = FlashingColor_back = kBlack;
    Refresh_SelectionColor();
    flashing = false;
}

} // namespace KES::ASIGNADORES_lib
