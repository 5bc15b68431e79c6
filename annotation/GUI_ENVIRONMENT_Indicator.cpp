// The indicator editor of the "Camera and Icon" section: the picture, its size and its angle.
#include "annotation/GUI_ENVIRONMENT.h"

#include "annotation/GUI_TIMELINE.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/MouseOrbit.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"

#include <array>
#include <cmath>

using KES::TIMELINE_lib::TimeIndicatorType;
using platform::Gui;

namespace {

// The pictures offered, in the order a click steps through them; the angulo members have none.
constexpr std::array<TimeIndicatorType, 12> kCycle = {
    TimeIndicatorType::undefined,       TimeIndicatorType::flecha,          TimeIndicatorType::circulo,
    TimeIndicatorType::recta,           TimeIndicatorType::arco1,           TimeIndicatorType::arco2,
    TimeIndicatorType::arco3,           TimeIndicatorType::rotacionDCH,     TimeIndicatorType::rotacionIZQ,
    TimeIndicatorType::angulacion90DCH, TimeIndicatorType::angulacion90IZQ, TimeIndicatorType::movstep};

// Steps to the next entry and wraps through the remainder: movstep at index 11 goes to (11 + 1) %
// 12 = 0, which is undefined.
TimeIndicatorType NextIndicator(TimeIndicatorType t) {
    for (std::size_t i = 0; i < kCycle.size(); ++i)
        if (kCycle[i] == t) return kCycle[(i + 1) % kCycle.size()];
    // A kind that is not in the cycle restarts at the first real picture.
    return TimeIndicatorType::flecha;
}

} // namespace

// Decides whether the frame page offers the indicator editor or the copy button. Without a current
// key or an orbit nothing matches.
bool GUI_ENVIRONMENT::CameraMatchesKey() {
    const auto& stage = KES::Pack::STAGEs().main;
    const auto key = GUI_TIMELINE::KeyAt(stage.TIMELINE.CurrK_index);
    auto orbit = platform::Scene::current().findComponent<MouseOrbit>();
    if (!key || !orbit) return false;
    const auto& cam = stage.CAMARA;
    const float size = cam.CurrentOrthoSize;
    // The two angles are judged together by distance: 6 off on both is about 8.5 and passes, 8 off
    // on both is about 11.3 and fails. The target is compared in x and y only and its tolerance
    // grows with the view, 0.5 at a size of 10, while the zoom must agree within a fixed 0.1.
    return glm::length(key->CameraRotXY - orbit->CurrentXY) < 10 &&
           glm::length(glm::vec2(key->TargetPos) - glm::vec2(cam.CameraTargetCurrentPos)) < 0.05f * size &&
           std::fabs(key->Zoom - size) < 0.1f;
}

// The buttons write straight into the current key, and the limits are applied after all of them,
// so a click never leaves an out-of-range value behind for a visible indicator.
void GUI_ENVIRONMENT::MakeIndicatorEditor() {
    auto* player = timeline();
    const auto key = GUI_TIMELINE::KeyAt(KES::Pack::STAGEs().main.TIMELINE.CurrK_index);
    if (!player || !key) return;
    const float x2 = W() / 2 - 96;
    const auto& center = Gui::style("ev_h5_center");
    // Null for undefined and for the kinds without a picture; the button is then drawn without one
    // but still steps on when clicked.
    const auto* picture = player->IndicatorPicture(key->Indicator);
    if (Gui::button({x2, h, 48, 48}, picture ? picture->get() : nullptr, center))
        key->Indicator = NextIndicator(key->Indicator);
    if (Gui::button({x2 + 58, h, 24, 24}, "-", center)) key->IndicatorSize -= 0.5f;
    Gui::button({x2 + 82, h, 48, 24}, TX_size.get(), center);
    if (Gui::button({x2 + 130, h, 24, 24}, "+", center)) key->IndicatorSize += 0.5f;
    // Second row, for the angle. The caller adds the rest of the section's height.
    h += 24;
    if (Gui::button({x2 + 58, h, 24, 24}, "-", center)) key->IndicatorAngle -= 15;
    Gui::button({x2 + 82, h, 48, 24}, TX_angle.get(), center);
    if (Gui::button({x2 + 130, h, 24, 24}, "+", center)) key->IndicatorAngle += 15;
    // Without an indicator the size is left as it is; it comes into the 1 to 6 range on the pass
    // that gives the key a picture.
    if (key->Indicator != TimeIndicatorType::undefined)
        key->IndicatorSize = std::clamp(key->IndicatorSize, 1.0f, 6.0f);
    // Both 0 and 360 are kept as they are. Past the ends the angle wraps: 375 becomes 15, and -15
    // stays -15 after fmod, which keeps the sign, and then becomes 345.
    if (key->IndicatorAngle < 0 || key->IndicatorAngle > 360) {
        key->IndicatorAngle = std::fmod(key->IndicatorAngle, 360.0f);
        if (key->IndicatorAngle < 0) key->IndicatorAngle += 360;
    }
    player->IndicatorAlpha.a = 1;
}
