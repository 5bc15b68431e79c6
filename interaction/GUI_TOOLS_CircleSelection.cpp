// Circle selection: a sphere round the menu's structure point grows and shrinks with the drag;
// structures coming inside take the gesture's selection state, those leaving the opposite one.
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/FrameClock.h"

#include <algorithm>

namespace {

// Selects structures by a sphere that the drag resizes around the point the menu was opened on.
// Initialising clears each structure's inside flag; growing then updates the radius and
// periodically compares every structure in play with its flag. Only a change of side selects or
// deselects, in the direction given by CircleSelectionAction. A routine waits for the gesture to
// end and resets the radius. The lists are walked up to their first null entry.
template <class F> void ForEachInPlay(F f) {
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        f(*od);
    }
}

} // namespace

void GUI_TOOLS::CircleSelection_Initialize() {
    ForEachInPlay([](KES::ObjDat& od) { od.AdVSB.WasInsideToolsSphere = false; });
}

void GUI_TOOLS::GROW_CIRCLE_SELECTION() {
    const auto& mouse = KES::Pack::MOUSE();
    auto& stage = KES::Pack::STAGEs().main;
    stage.ACT.AA.CircleSeleccion = true;
    const float size = stage.CAMARA.CurrentOrthoSize;
    const float dx = -mouse.differenceX, dy = -mouse.differenceY;
    // The step scales with the zoom: 50 pixels of combined movement at an orthographic size of 2
    // add 0.2. The inner maximum keeps the clamp's upper limit from falling below its lower one.
    CircleSelectionSize += (dx + dy) * size * 0.002f;
    CircleSelectionSize = std::clamp(CircleSelectionSize, 0.0f, std::max(size, 0.0f));
    // Every fifth frame is enough for the membership test, which may visit many points; the radius
    // itself follows each call.
    if (platform::FrameClock::frameCount() % 5 == 0) CircleSelection_SUB();
}

void GUI_TOOLS::CircleSelection_SUB() {
    ForEachInPlay([this](KES::ObjDat& od) {
        const bool inside = IsInsideSphere(od);
        bool& was = od.AdVSB.WasInsideToolsSphere;
        // Without this exit a structure would be selected or deselected again on each test,
        // undoing changes made elsewhere during the gesture.
        if (inside == was) return;
        was = inside;
        if (inside == CircleSelectionAction)
            od.AdH.Select();
        else
            od.AdH.Deselect();
    });
}

bool GUI_TOOLS::IsInsideSphere(const KES::ObjDat& OD) const {
    if (!CentralHitPoint) return false;
    const glm::vec3 c = CentralHitPoint->RaycastHit.point;
    // The centre is the cheap test and comes first; the points catch structures whose centre lies
    // outside. The strict comparison means a zero radius encloses nothing.
    if (glm::length(c - OD.AdVSB.Bounds_Center) < CircleSelectionSize) return true;
    const auto& points = OD.AdVSB.Vertex_Morphological_Bounds;
    if (!points) return false;
    return std::any_of(points->begin(), points->end(),
                       [&](const glm::vec3& p) { return glm::length(c - p) < CircleSelectionSize; });
}

platform::Routine GUI_TOOLS::WaitingForFinishCircleSelection() {
    while (DH_CircleSelection.dragging || DH_CircleSelection.MouserOverActArea)
        co_await platform::wait::EndOfFrame{};
    CircleSelectionSize = 0;
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InFrustrum.objs) {
        if (!od) break;
        od->AdVSB.WasInsideToolsSphere = false;
    }
}
