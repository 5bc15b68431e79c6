// Colour-ball editing: entering the editor on a structure, and adding a point at a pick as a new
// ball or as the next link of the selected chain.
#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

using KES::GUI_lib::GUIStep;
using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::ColorShape;
using KES::LABELS_lib::ColorShapeType;

namespace {

// Half to even, as the stored compositions expect.
float Round4(float v) {
    // nearbyint follows the current rounding mode, which is half to even by default. For example,
    // 1.23456 scales to 12345.6, rounds to 12346 and gives 1.2346.
    return std::nearbyint(v * 10000.0f) / 10000.0f;
}

} // namespace

void LABELS_Script::Open_EditingColorBalls(const std::shared_ptr<KES::ObjDat>& OD) {
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    auto* controller = gui ? gui->getComponentPtr<GUI_CONTROLLER>() : nullptr;
    // Nothing is changed unless the editor can open, and it opens only from the dissection step.
    if (!OD || !controller || controller->INTERFAZLITE || controller->GetCurrentStep() != GUIStep::dissection)
        return;
    auto& stage = KES::Pack::STAGEs().main;
    stage.EditingColorBalls_OD = OD;
    auto* bar = gui->getComponentPtr<GUI_BAR>();
    // The return target is read before the panel and step change below, so it records the
    // dissection step and not the editor's own.
    if (auto* modal = gui->getComponentPtr<GUI_MODALWINDOW>())
        modal->SET_ReturnTO(bar ? bar->Get_ExtensionIF() : nullptr, controller->GetCurrentStep());
    if (auto* panels = gui->getComponentPtr<GUI_EXTENSION>(); bar && panels)
        bar->Set_EasyInterface(&panels->IF_EXT_EDITCOLORBALLS);
    controller->SetCurrentStep(GUIStep::EditingColorBalls);
    if (bar) bar->CheckVisibilities();
    Refresh_TEXURECOLOR(OD, false);
}

void LABELS_Script::Anadir_ColorShape(const std::shared_ptr<KES::ObjDat>& OD,
                                      const KES::HITTING_lib::HitPointPtr& hit, bool append) {
    auto& stage = KES::Pack::STAGEs().main;
    // The structure open in the editor takes precedence over the one passed in.
    const std::shared_ptr<KES::ObjDat> edited = stage.EditingColorBalls_OD ? stage.EditingColorBalls_OD : OD;
    if (!edited || !hit || hit->NULL_hit) return;
    auto& list = edited->AdH.colorshapes;

    auto point = std::make_shared<CloudPoint>();
    const glm::vec3 p = hit->RaycastHit.point;
    // The point stays in world space; the painting converts it to the mesh's frame.
    point->V = {Round4(p.x), Round4(p.y), Round4(p.z)};
    point->TriangleHitted = hit->RaycastHit.triangleIndex;
    point->Transform = hit->RaycastHit.object;
    point->color = stage.ACT.CurrentColor;
    // The radius follows the zoom: an orthographic size of 5 gives 0.5 in world units.
    point->paintradius = stage.CAMARA.CurrentOrthoSize / 10.0f;

    // An append needs a selected shape of this structure's list; anything else starts a ball.
    auto selected = selectedColorShape.lock();
    // The selection may have expired or belong to another structure. A successful find also proves
    // the list is not empty, which list.back() needs.
    const bool listed = selected && std::find(list.begin(), list.end(), selected) != list.end();
    std::shared_ptr<ColorShape> touched;
    if (append && listed) {
        if (const auto& last = list.back(); !last->points.empty())
            point->paintradius = last->points.back()->paintradius;
        // The chain grows at its back, so when its front point is selected it is turned round
        // first: A, B, C with A selected becomes C, B, A and then takes D after A. A selected
        // middle point does not change the order, and the new point still goes to the back.
        if (!selected->points.empty() && selected->points.front() == selectedColorShape_CP.lock())
            std::reverse(selected->points.begin(), selected->points.end());
        selected->points.push_back(point);
        selected->shape = ColorShapeType::capsule;
        touched = selected;
    } else {
        touched = std::make_shared<ColorShape>();
        touched->points.push_back(point);
        list.push_back(touched);
        // Selecting the new ball lets the next append extend it.
        selectedColorShape = touched;
    }
    selectedColorShape_CP = point;
    // No resolution equals -1, so CollectShapes empties this shape's texel cache and cuts it into
    // segments again. It must be set before the refresh, or the old texels would be copied without
    // the new point.
    touched->afectedpixels_res = -1;
    Refresh_TEXURECOLOR(edited, false);
}
