// The label visibility pass, run at given events rather than every frame: the labels wait for
// it before they are drawn again (the camera moved, a composition was loaded).
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::LabelPtr;

bool Listed(const LabelPtr& label) {
    return label && !label->NULL_;
}

std::vector<LabelPtr> CurrentLabels() {
    std::vector<LabelPtr> labels;
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return labels;
    for (const auto& label : list->Labels) {
        if (!Listed(label)) break;
        labels.push_back(label);
    }
    return labels;
}

glm::vec2 MarkerCentre(const ATLAS_Labels& label) {
    return label.HullZoom == 0 ? label.Screen_Actual_Position : label.NearestHullPoint;
}

// Markers closer than e pixels shrink in proportion, to half size at most.
void ShrinkCrowded(const std::vector<LabelPtr>& labels, float e) {
    for (const auto& a : labels) {
        if (!a->Su_PuntoDeAnclaje_esta_visible) continue;
        for (const auto& b : labels) {
            if (b == a || !b->Su_PuntoDeAnclaje_esta_visible) continue;
            const float d = glm::distance(MarkerCentre(*a), MarkerCentre(*b));
            if (!(d > 0 && d < e)) continue;
            b->sizeCoef = std::max(std::min(b->sizeCoef, d / e), 0.5f);
            a->sizeCoef = std::max(std::min(a->sizeCoef, d / e), 0.5f);
        }
    }
}

float CrowdingDistance(float size_label) {
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    const auto controller = gui ? gui->getComponent<GUI_CONTROLLER>() : nullptr;
    const float rel = controller && controller->ScreenWidthRel > 0 ? controller->ScreenWidthRel : 1.0f;
    return 2 * size_label / rel;
}

} // namespace

void LABELS_Script::Comprobar_visibilidad_del_labels(bool enBackground) {
    ++visibilityChecks;
    lastCheckInBackground = enBackground;
    startRoutine(Comprobar_visibilidad_del_labels_SUB(enBackground));
}

platform::Routine LABELS_Script::Comprobar_visibilidad_del_labels_SUB(bool segundoplano) {
    if (comprobando_visibilidad > 0) co_return;
    comprobando_visibilidad = 1;
    // The checks walk the labels taken now, even if the list is replaced meanwhile.
    const std::vector<LabelPtr> checked = CurrentLabels();
    int i = 0;
    for (const auto& label : checked) {
        label->Comprobar_Visibilidad();
        label->Refresh_ConvexHull();
        if (segundoplano && i % 5 == 0) co_await platform::wait::EndOfFrame{};
        ++i;
    }
    comprobando_visibilidad = 0;
    waiting_to_finish_visibility = false;
    const std::vector<LabelPtr> current = CurrentLabels();
    const auto pass = KES::LABELS_lib::PlacementPass::Now();
    for (const auto& label : current)
        label->sizeCoef = 1;
    KES::LABELS_lib::PlaceLabels(current, pass);
    ShrinkCrowded(current, CrowdingDistance(size_label));
}
