/*
 * Supplies the small calculations the label code shares: position and angle tests, label hashes,
 * projection to the screen and placement. Projection returns an empty optional instead of unusable
 * coordinates, so callers test the result before using it. PlacementPass gathers camera and screen
 * values once, so that a whole pass over the labels can work from the same snapshot.
 */
#include "annotation/LABELS_lib.h"

#include "core/AtlasStage.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <cmath>

namespace KES::LABELS_lib {

// Compares squared lengths to avoid a root: 1e-10 squared means closer than 1e-5.
bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Non-finite values are tested first, since a NaN would fail the comparison with the origin and
// pass for a real position.
bool IsEmptyPosition(const glm::vec3& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return true;
    return SamePosition(v, glm::vec3(0.0f));
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Written negated so that a NaN denominator also gives 0, as a zero-length vector does.
    if (!(denominator >= 1e-15f)) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
    const float c = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

std::string HashText(float hash) {
    return NumberText::General(hash, 7);
}

float NewLabelHash() {
    // A walk through 1 ... 999983 by a step coprime to that prime: every value m / 10^6 has at
    // most six significant digits, so both the values and their 7-digit texts stay distinct.
    constexpr long kModulus = 999983;
    constexpr long kStep = 611953;
    // The first call gives 0.611954, the second 0.223924. The walk restarts with the program, so
    // values are distinct within one run, for 999983 calls.
    static long k = 0;
    k = (k + kStep) % kModulus;
    return static_cast<float>(static_cast<double>(k + 1) / 1e6);
}

// A fifth of the shorter screen side in whole pixels: 1920 x 1080 gives 216.
int PlacementStep() {
    return std::min(platform::Screen::width() / 5, platform::Screen::height() / 5);
}

std::optional<glm::vec3> ToScreen(const glm::vec3& world) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return std::nullopt;
    return ToScreen(world, camera->screenProjection());
}

PlacementPass PlacementPass::Now() {
    PlacementPass pass;
    // Without a main camera the projection keeps its default value.
    if (const platform::Camera* camera = platform::Camera::main())
        pass.projection = camera->screenProjection();
    pass.centre = Pack::STAGEs().main.CAMARA.CameraScreenCenter;
    pass.step = static_cast<float>(PlacementStep());
    pass.width = static_cast<float>(platform::Screen::width());
    return pass;
}

std::optional<glm::vec3> ToScreen(const glm::vec3& world, const platform::ScreenProjection& projection) {
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z)) return std::nullopt;
    const glm::vec3 s = projection.screenPoint(world);
    // The depth in z is handed on unchecked.
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return std::nullopt;
    return s;
}

glm::vec2 SearchIdel_Label_Position(glm::vec2 P) {
    const glm::vec2 Q(static_cast<float>(platform::Screen::width() / 2),
                      static_cast<float>(platform::Screen::height() / 2));
    const glm::vec2 D = UnitTowards(Q, P);
    const float S = static_cast<float>(PlacementStep());
    glm::vec2 candidate = Q + D * S * 2.0f;
    // At 1920 x 1080 with D = (1, 0), P = (1160, 540) gives (1392, 540). P = (1500, 540) already
    // lies beyond that, so it moves one step further out, to (1716, 540).
    if (glm::distance(candidate, Q) < glm::distance(P, Q)) candidate = P + D * S;
    return candidate;
}

// Labels 5000 or more away are ignored, and the first of equals wins. M.z counts in the distance,
// so pass 0 there for a purely screen distance.
LabelPtr FindNearestLabel(const glm::vec3& M, const ATLAS_LabelList& list) {
    float best = 5000.0f;
    LabelPtr nearest;
    for (const auto& label : list.Labels) {
        if (!label) break;
        if (!label->Su_PuntoDeAnclaje_esta_visible || !label->LAST_rendered) continue;
        const glm::vec2 at = label->HullZoom != 0 ? label->NearestHullPoint : label->Screen_Actual_Position;
        const float d = glm::distance(glm::vec3(at, 0.0f), M);
        if (d < best) {
            best = d;
            nearest = label;
        }
    }
    return nearest;
}

// The result also stays in the shared RelativePosition; p.z is not read, so z keeps its earlier
// value.
glm::vec3 RelativePosition_FromAbsolutoScreenPosition(const glm::vec3& p) {
    RelativePosition.x = p.x / static_cast<float>(platform::Screen::width());
    RelativePosition.y = p.y / static_cast<float>(platform::Screen::height());
    return RelativePosition;
}

glm::vec3 AbsolutoScreenPosition_FromRelativeScreenPosition(const glm::vec3& p) {
    AbsolutoScreenPosition.x = p.x * static_cast<float>(platform::Screen::width());
    AbsolutoScreenPosition.y = p.y * static_cast<float>(platform::Screen::height());
    return AbsolutoScreenPosition;
}

} // namespace KES::LABELS_lib
