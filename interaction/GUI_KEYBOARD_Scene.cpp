// Keys that act on every structure in play at once: the random side selection (F3) and the
// lightening of colours and colour balls (F8).
#include "interaction/GUI_KEYBOARD.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/ColorLib.h"

#include <algorithm>

namespace {

constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

glm::vec4 Lighter(const glm::vec4& c) {
    return KES::COLOR_lib::variar_Saturacion(glm::vec4(1.0f) - (glm::vec4(1.0f) - c) * 0.75f, 0.1f);
}

} // namespace

void GUI_KEYBOARD::RandomSideSelection() {
    const bool left = platform::Random::value() < 0.5f;
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        const auto& points = od->AdVSB.Vertex_Morphological_Bounds;
        const bool side = !points || std::none_of(points->begin(), points->end(),
                                                  [](const glm::vec3& p) { return p.x > 0; });
        if (left != side) continue;
        if (od->AdH._selected)
            od->AdH.Deselect();
        else
            od->AdH.Select();
    }
}

void GUI_KEYBOARD::Lighten() {
    auto arrays = platform::Scene::current().findShared("ARRAYS");
    auto* labels = arrays ? arrays->getComponent<LABELS_Script>().get() : nullptr;
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        const glm::vec4 color = od->AdH.Get_OverlayColor();
        if (color != kGrey) od->AdH.Set_OverlayColor(Lighter(color));
        if (od->AdH.colorshapes.empty()) continue;
        for (auto& shape : od->AdH.colorshapes) {
            if (!shape) continue;
            shape->afectedpixels_res = 0;
            for (auto& p : shape->points)
                if (p) p->color = Lighter(p->color);
        }
        if (labels) labels->Refresh_TEXURECOLOR(od, true);
    }
}
