/*
 * Builds a label's hull outline in screen space from its cloud and draws either that outline or a
 * leader line. Refresh_ConvexHull projects the points, surrounds each with a ring of stamps, takes
 * the convex hull and then picks the vertex where the label attaches. Drawing enters through
 * DrawShapes_Conditioned, which chooses by HullZoom; the chosen method then applies its own,
 * stricter conditions. Both take their opacity from LineOpacity. The hull holds screen
 * coordinates, so it goes stale when the view changes and must be refreshed.
 */
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "annotation/SHAPES_lib.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/base/Random.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KES::LABELS_lib {

namespace {

// Sixteen directions of nearly unit length, about 22.5 degrees apart. Scaled by a radius they
// approximate a circle, which keeps the hull clear of the points and gives even a single point an
// outline.
constexpr std::array<glm::vec2, 16> kStampDirections{{{0.7f, 0.7f},
                                                      {0.7f, -0.7f},
                                                      {-0.7f, 0.7f},
                                                      {-0.7f, -0.7f},
                                                      {0.0f, 1.0f},
                                                      {1.0f, 0.0f},
                                                      {0.0f, -1.0f},
                                                      {-1.0f, 0.0f},
                                                      {0.37f, 0.92f},
                                                      {0.37f, -0.92f},
                                                      {-0.37f, 0.92f},
                                                      {-0.37f, -0.92f},
                                                      {0.92f, 0.37f},
                                                      {0.92f, -0.37f},
                                                      {-0.92f, 0.37f},
                                                      {-0.92f, -0.37f}}};

bool CameraMoves(const AA_lib::Actions& AA) {
    return AA.orbitando || AA.moviendo_CameraTarget || AA.zooming;
}

bool Labelling(const AA_lib::Actions& AA) {
    return AA.MouseTool == AA_lib::mouseTool::etiquetando ||
           AA.MouseTool == AA_lib::mouseTool::etiquetando_cloud;
}

// Not moving the camera while placing labels, or while editing this label's cloud.
bool StillWhileLabelling(const ATLAS_Labels& label, const AA_lib::Actions& AA) {
    if (CameraMoves(AA)) return false;
    if (AA.MouseTool == AA_lib::mouseTool::etiquetando) return true;
    return AA.MouseTool == AA_lib::mouseTool::etiquetando_cloud &&
           Pack::STAGEs().main.LABELs.selectedLabel.get() == &label;
}

} // namespace

void ATLAS_Labels::Refresh_ConvexHull() {
    const float ortho = Pack::STAGEs().main.CAMARA.CurrentOrthoSize;
    // The margin in pixels grows with HullZoom and shrinks as the orthographic size grows:
    // HullZoom 1 at size 10 gives 20 * 1.01 / 10 = 2.02. A size of zero makes it non-finite, and
    // the test below then keeps the previous hull.
    const float r = 20.0f * (HullZoom + 0.01f) / ortho;
    if (!multiple_surface_POINTARRAY.empty() && HullZoom != 0 && std::isfinite(r)) {
        const int n = CloudCount();
        const float H = static_cast<float>(platform::Screen::height());
        std::vector<SHAPES_lib::Point> raw;
        raw.reserve(static_cast<std::size_t>(16 * n));
        for (int k = 0; k < n; ++k) {
            const auto s = ToScreen(multiple_surface_POINTARRAY[static_cast<std::size_t>(k)]->V);
            if (!s) continue; // nothing to project through: the point takes no part
            // Flips y to an origin at the top left, as GUI space has it.
            const glm::vec2 G(s->x, H - s->y);
            for (const glm::vec2& d : kStampDirections)
                raw.emplace_back(G + d * r);
        }
        ConvexHull_rawpoints = raw;
        ConvexHull = SHAPES_lib::Convexhull::convexhull(raw);
    }
    // Runs even when the hull was not rebuilt, so the attachment point follows the current
    // HullZoom and searched position.
    FindNearestHull_To_ScreenPosition();
}

// Picks the hull vertex nearest to Screen_Searched_Position, which must be up to date before the
// call; points along the edges are not considered. Without a usable hull the result is the
// projected origin.
void ATLAS_Labels::FindNearestHull_To_ScreenPosition() {
    NearestHullPoint = ScreenPoint_Origin;
    if (ConvexHull.empty() || !(HullZoom > 0) || ConvexHull.size() < 2) return;
    NearestHullPoint = ConvexHull.front().ToScreenVector2();
    for (const SHAPES_lib::Point& vertex : ConvexHull) {
        const glm::vec2 v = vertex.ToScreenVector2();
        if (glm::distance(v, Screen_Searched_Position) <
            glm::distance(NearestHullPoint, Screen_Searched_Position))
            NearestHullPoint = v;
    }
}

// Maps the vision angle to an opacity: 90 degrees gives 0 and 180 gives 1, before the bounds
// apply. With bounds 0.1 and 0.8, 135 degrees gives 0.5, 180 gives 0.8 and 90 gives 0.1.
float ATLAS_Labels::LineOpacity() const {
    // The lower bound is tested first, so a lower bound above the upper one cannot invert it.
    const float low = std::max(minOpacidad, 0.1f);
    const float v = vision_angle / 90.0f - 1.0f;
    // The negated test also sends a NaN angle to the lower bound.
    if (!(v >= low)) return low;
    return v > maxOpacidad ? maxOpacidad : v;
}

// The first gate is the wide one: it lets labelling through even while the camera moves, so that
// DrawHull gets the chance to refresh the hull then.
void ATLAS_Labels::DrawShapes_Conditioned(float width, const platform::Texture* texture) {
    const auto& act = Pack::STAGEs().main.ACT;
    if (!act.LAST.parado && !act.LAST.carroussell && !Labelling(act.AA)) return;
    if (!Su_Estructure_esta_visible || !Su_PuntoDeAnclaje_esta_visible) return;
    if (HullZoom != 0)
        DrawHull(width, texture);
    else
        DrawLine(width, texture);
}

void ATLAS_Labels::DrawLine(float width, const platform::Texture* texture) {
    const auto& act = Pack::STAGEs().main.ACT;
    const bool allowed = act.LAST.parado || act.AA.carroussell || act.AA.creando_ScreenShot ||
                         StillWhileLabelling(*this, act.AA);
    if (!allowed) return;
    const glm::vec2 A = HullZoom > 0 ? NearestHullPoint : ScreenPoint_Origin;
    // Keeps the start point actually used for the line.
    ORIGIN = A;
    // The qualifier is needed: a plain DrawLine would find the member function, not the free one.
    LABELS_lib::DrawLine(A, Screen_Actual_Position, width, LineOpacity(), texture);
}

void ATLAS_Labels::DrawHull(float width, const platform::Texture* texture) {
    // Set before the early returns, so the flag follows HullZoom even when nothing gets drawn.
    show_hull = HullZoom != 0;
    if (HullZoom == 0 || multiple_surface_POINTARRAY.empty() || ConvexHull.empty()) return;
    const auto& act = Pack::STAGEs().main.ACT;
    // While the camera moves during labelling, the random test lets only some passes rebuild the
    // hull, which limits the cost. It must come before the checks below, which may return without
    // drawing.
    if (Labelling(act.AA) && CameraMoves(act.AA) && platform::Random::value() < 0.2f) Refresh_ConvexHull();
    if (ConvexHull.size() < 5) return;
    if (!act.LAST.parado && !StillWhileLabelling(*this, act.AA)) return;
    SHAPES_lib::DrawHULL_SUBFUNCTION(ConvexHull, width, texture, LineOpacity());
}

// Finds the list's entry by LabelHash and stops at the first match, so hashes must be distinct
// within the list. Null slots are skipped, and with no match the list stays as it is. Replacing
// the slot's pointer leaves other holders of the old label with the old object, whereas copying
// into it updates the object they share.
void ATLAS_Labels::RefreshAtlasLabel_In_selectedLL() {
    const auto& list = Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return;
    for (auto& slot : list->Labels)
        if (slot && slot->LabelHash == LabelHash) {
            // A label held by no pointer (a plain record) is copied into the slot instead.
            if (auto self = weak_from_this().lock())
                slot = std::move(self);
            else
                *slot = *this;
            return;
        }
}

} // namespace KES::LABELS_lib
