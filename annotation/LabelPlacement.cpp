#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/TextWrap.h"
#include "interaction/HitPick.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace KES::LABELS_lib {

namespace {

bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The anchor's projection into ScreenPoint_Origin; an anchor that cannot be projected (no
// camera, not finite) leaves it as it was. The projection is inlined: a pass runs this per label.
void ProjectAnchor(ATLAS_Labels& label, const std::optional<platform::ScreenProjection>& projection) {
    if (!projection) return;
    const glm::vec3& world = label.WorldPosition;
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z)) return;
    const glm::vec2 s = projection->screenXY(world);
    if (Finite(s)) label.ScreenPoint_Origin = s;
}

// Where the label goes for its projected anchor: `dist` steps from it, away from the centre.
glm::vec2 SearchedFromOrigin(const ATLAS_Labels& label, const PlacementPass& pass) {
    const glm::vec2 D = UnitTowards(pass.centre, label.ScreenPoint_Origin);
    return label.ScreenPoint_Origin + D * pass.step * label.dist;
}

// `choose ? a : b` by bits: whether a label jumps varies from label to label, so a branch
// mispredicts.
glm::vec2 Select(bool choose, const glm::vec2& a, const glm::vec2& b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(choose);
    glm::vec2 out;
    for (int i = 0; i < 2; ++i) {
        const auto x = std::bit_cast<std::uint32_t>(a[i]), y = std::bit_cast<std::uint32_t>(b[i]);
        out[i] = std::bit_cast<float>((x & mask) | (y & ~mask));
    }
    return out;
}

// The drawn position moved for the target just found: eased towards it, unless it jumps there
// (far off, near its anchor, anchor hidden) or sits on its anchor (a cavity).
void Ease(ATLAS_Labels& label, const PlacementPass& pass) {
    const glm::vec2 target = label.Screen_Searched_Position;
    const glm::vec2 eased = target + (label.Screen_Actual_Position - target) * 0.95f;
    const bool jump = (label.dist < 0.1f) | !label.LAST_anclaje_visible |
                      (glm::distance(eased, target) > 0.25f * pass.width);
    glm::vec2 actual = Select(jump, target, eased);
    if (label.cavity > 0) actual = label.ScreenPoint_Origin;
    // A drawn position that is not finite (from a damaged earlier value) restarts at the target.
    label.Screen_Actual_Position = Finite(actual) ? actual : target;
}

} // namespace

glm::vec2 ATLAS_Labels::Get_Screen_Searched_Position() {
    const PlacementPass pass = PlacementPass::Now();
    ProjectAnchor(*this, pass.projection);
    return SearchedFromOrigin(*this, pass);
}

void ATLAS_Labels::Refresh_Label_Position() {
    Refresh_Label_Position(PlacementPass::Now());
}

void ATLAS_Labels::Refresh_Label_Position(const PlacementPass& pass) {
    ProjectAnchor(*this, pass.projection);
    Screen_Searched_Position = SearchedFromOrigin(*this, pass);
    Ease(*this, pass);
}

void PlaceLabels(const std::vector<LabelPtr>& labels, const PlacementPass& pass) {
    // A copy that no label's fields can alias, so the camera's values stay in registers.
    const PlacementPass local = pass;
    // Step by step over the whole list: each step's chain of dependent operations is short, so
    // the processor works on many labels at once.
    for (const auto& label : labels)
        if (label) ProjectAnchor(*label, local.projection);
    for (const auto& label : labels)
        if (label) label->Screen_Searched_Position = SearchedFromOrigin(*label, local);
    for (const auto& label : labels)
        if (label) Ease(*label, local);
}

platform::GuiRect ATLAS_Labels::Set_LabelRectangles(float x, float y, float w, float h) {
    const float H = static_cast<float>(platform::Screen::height());
    const float Maxi = Pack::STAGEs().main.LABELs.Maxi;
    LabelRectangle = {x, y, w, h};
    LabelRectangle_InverseY = {x, H - y - h, w, h};
    LabelRectanglemaxi = {x - Maxi, y - Maxi, w + 2 * Maxi, h + 2 * Maxi};
    LabelRectanglemaxi_InverseY = LabelRectanglemaxi;
    LabelRectanglemaxi_InverseY.y = H - LabelRectanglemaxi.y - LabelRectanglemaxi.height;
    flashing = std::clamp(flashing - 0.02f, 0.0f, 1.0f);
    return LabelRectangle;
}

platform::GuiRect ATLAS_Labels::Set_LabelRectangles(const platform::GuiRect& r) {
    return Set_LabelRectangles(r.x, r.y, r.width, r.height);
}

void ATLAS_Labels::WrapText(int width) {
    // The shown texts, where arrived translations have replaced their references.
    textoTRANSLATED_WRAPPED = GUI_lib::FormatParagrah(texto.TransMsg, width);
    textoTRANSLATED_WRAPPED_LATIN = GUI_lib::FormatParagrah(textoLATIN.TransMsg, width);
    wrappedFrom_ = texto.TransMsg;
    wrappedFromLatin_ = textoLATIN.TransMsg;
    wrapWidth_ = width;
}

void ATLAS_Labels::RefreshWrap() {
    if (wrapWidth_ == 0) return;
    if (texto.TransMsg != wrappedFrom_ || textoLATIN.TransMsg != wrappedFromLatin_) WrapText(wrapWidth_);
}

HITTING_lib::HitPointPtr ATLAS_Labels::get_HitPoint(const glm::vec3& world) const {
    const platform::Camera* camera = platform::Camera::main();
    const auto s = ToScreen(world);
    if (!camera || !s) return HITTING_lib::EmptyHit();
    return HITTING_lib::buscar_hitpoint(camera->screenPointToRay(glm::vec2(*s)), "BODY_ESTRUCTURES", false);
}

} // namespace KES::LABELS_lib
