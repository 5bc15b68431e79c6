/*
 * Derives the front and back colours of an object and pushes them to its own material. A refresh
 * starts again from the stored base colours, then applies overlay, selection and flash in that
 * order, so repeated calls do not build up. Selecting, deselecting and recolouring report the
 * change of state to a scene counter and end in that same refresh.
 */
#include "render/MaterialColours.h"

#include "core/ObjDat.h"
#include "platform/gfx/Material.h"
#include "render/ColorLib.h"
#include "render/MaterialState.h"
#include "render/ObjectMaterial.h"
#include "render/SceneCounters.h"

#include <cmath>

namespace KES::ASIGNADORES_lib {
namespace {
float hueDifference(const glm::vec4& a, const glm::vec4& b) {
    return std::fabs(COLOR_lib::RGB2HSL(a).H - COLOR_lib::RGB2HSL(b).H);
}

float lightnessDifference(const glm::vec4& a, const glm::vec4& b) {
    return std::fabs(COLOR_lib::RGB2HSL(a).L - COLOR_lib::RGB2HSL(b).L);
}

// An overlay channel of 0.5 leaves c as it is: 0.8 gives 1 - (1 - 0.6) * 0.5 = 0.8. Both branches
// meet at c = 0.5, where the result is o.
float overlayChannel(float c, float o) {
    return c <= 0.5f ? 2 * c * o : 1 - (1 - 2 * (c - 0.5f)) * (1 - o);
}

// The test for a further pass uses what was measured before the last move, so a colour that
// differs takes at least two passes.
template <class Far> int approach(glm::vec4& c, const glm::vec4& o, float step, Far far) {
    if (!far(c)) return 0;
    int passes = 0;
    bool stillFar = true;
    // The cap ends the loop for a colour that does not get within the limit.
    while (stillFar && passes < kMaxApproachPasses) {
        stillFar = far(c);
        c = MoveToward(c, o, step);
        ++passes;
    }
    return passes;
}
} // namespace

glm::vec4 MoveToward(const glm::vec4& c, const glm::vec4& o, float t) {
    return c + (o - c) * t;
}

glm::vec4 OverlayBlend(const glm::vec4& c, const glm::vec4& o) {
    return {overlayChannel(c.r, o.r), overlayChannel(c.g, o.g), overlayChannel(c.b, o.b), c.a};
}

// A pass leaves a quarter of the gap on each channel, so two passes leave a sixteenth.
int ApproachFront(glm::vec4& front, const glm::vec4& o) {
    return approach(front, o, 0.75f, [&](const glm::vec4& c) { return hueDifference(o, c) > 0.0005f; });
}

int ApproachBack(glm::vec4& back, const glm::vec4& o) {
    return approach(back, o, 0.6f, [&](const glm::vec4& c) {
        return hueDifference(o, c) > 0.15f || lightnessDifference(o, c) > 0.15f;
    });
}

namespace {
glm::vec4 backColourOf(const AdH& h) {
    switch (h._ViewMODE) {
    case ViewMODE::COLORTAC:
        return h._Trasero_ColorTAC;
    case ViewMODE::TAC:
        return h._Trasero_TAC;
    case ViewMODE::ISOLATION:
    case ViewMODE::NORMAL:
        break;
    }
    return h._Trasero_NORMAL;
}
} // namespace

void AdH::Refresh_SelectionColor() {
    auto m = OwnMaterialOf(Root_ObjDat);
    if (!m) return;
    _Color = _Superficie_NORMAL;
    _Trasero = backColourOf(*this);
    if (IsColored()) {
        _Color = OverlayBlend(_Color, _OverlayColor);
        _Trasero = OverlayBlend(_Trasero, _OverlayColor);
        ApproachFront(_Color, _OverlayColor);
        ApproachBack(_Trasero, _OverlayColor);
    }
    // Comes after the overlay so that cyan dominates a coloured object as well; a front red of 0.5
    // drops to 0.15.
    if (_selected) {
        _Trasero = MoveToward(_Trasero, kSelectionCyan, 0.8f);
        _Color = MoveToward(_Color, kSelectionCyan, 0.7f);
    }
    m->setColor("_MatCapColor", _MatCapColor + 0.025f * FlashingColor);
    m->setColor("_MatCapOverlayColor", _MatCapOverlayColor + 0.1f * FlashingColor);
    // The flash is added only to the pushed values, so _Color and _Trasero stay free of it.
    m->setColor("_Color", _Color + FlashingColor);
    m->setColor("_Trasero", COLOR_lib::HSL2RGB(COLOR_lib::RGB2HSL(_Trasero)) + FlashingColor_back);
    // Brightness and contrast depend on the selection, and brightness on the flash too, so they go
    // out again here.
    Refresh_Brillo();
    Refresh_Contraste();
    Refresh_Fresnel();
    Refresh_Saturacion();
    Refresh_Alpha();
}

void AdH::Select() {
    // The counter step takes the old state as well as the new one, so it must run before _selected
    // changes.
    StepSceneCounter(SceneCounter::selected, _selected, true);
    _selected = true;
    Refresh_SelectionColor();
}

void AdH::Deselect() {
    StepSceneCounter(SceneCounter::selected, _selected, false);
    _selected = false;
    Refresh_SelectionColor();
}

void AdH::ToogleSelect() {
    StepSceneCounter(SceneCounter::selected, _selected, !_selected);
    _selected = !_selected;
    Refresh_SelectionColor();
}

void AdH::Set_OverlayColor(const glm::vec4& color) {
    // IsColored reads _OverlayColor, so the old answer is taken before the assignment.
    const bool wasColored = IsColored();
    _OverlayColor = color;
    StepSceneCounter(SceneCounter::colored, wasColored, IsColored());
    Refresh_SelectionColor();
}

} // namespace KES::ASIGNADORES_lib
