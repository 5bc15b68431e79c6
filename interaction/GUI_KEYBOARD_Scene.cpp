// Keys that act on every structure in play at once: the random side selection (F3) and the
// lightening of colours and colour balls (F8); and the on-load message from the browser's
// selected item (F4).
#include "interaction/GUI_KEYBOARD.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TransLocales.h"
#include "gui/GUI_BAR.h"
#include "platform/base/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/ColorLib.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// The overlay colour of an uncoloured structure, the same value DescolorizeUnderMouse sets.
// Lighten compares against it exactly, so any change must be made in both places.
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Keeps three quarters of each channel's distance to 1, then shifts the saturation by 0.1. A
// channel of 0.2 becomes 1 - 0.8 * 0.75 = 0.4 before the saturation step. Alpha goes through the
// same formula, and an alpha of 1 stays 1.
glm::vec4 Lighter(const glm::vec4& c) {
    return KES::COLOR_lib::variar_Saturacion(glm::vec4(1.0f) - (glm::vec4(1.0f) - c) * 0.75f, 0.1f);
}

} // namespace

void GUI_KEYBOARD::RandomSideSelection() {
    // Drawn once, so one press treats all structures by the same side.
    const bool left = platform::Random::value() < 0.5f;
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        // The list is filled from the front; the first empty slot ends it.
        if (!od) break;
        const auto& points = od->AdVSB.Vertex_Morphological_Bounds;
        // A single point at x > 0 puts a structure on the right: points at -3 and 2 count as
        // right. Points at exactly 0, an empty set or no set at all count as left.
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
        // Uncoloured structures stay grey, so they remain recognisable as uncoloured. Others move
        // closer to white at each press.
        if (color != kGrey) od->AdH.Set_OverlayColor(Lighter(color));
        // Without colour balls there is no painted texture to rebuild, so the refresh below is
        // skipped.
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

namespace {

// Trimmed, and a line break followed by blanks becomes a bare line break.
std::string Tidy(std::string s) {
    // Blank text returns early, since the trimming below needs at least one visible character.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    s = s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    // One space is removed per turn and the search resumes at the same break, so a run of spaces
    // after it goes completely. Tabs after a break are kept.
    for (auto at = s.find("\n "); at != std::string::npos; at = s.find("\n ", at))
        s.erase(at + 1, 1);
    return s;
}

} // namespace

void GUI_KEYBOARD::OnLoadMessageFromBrowser() {
    auto* browser = sceneObject().getComponent<GUI_BROWSER>().get();
    const auto item = browser ? browser->selectedItem : nullptr;
    // Nothing is selected until an item's menu opens.
    if (!item || item->id.empty()) return;
    std::string packed;
    // Each language is wrapped in its own code: title A and description B in Spanish give #ES, A,
    // an empty line, B, ES#. An unknown locale is skipped and a missing text becomes empty. The
    // item's title and desc must not be null here.
    for (const char* code : {"ES", "EN"}) {
        const auto locale = KES::TRANS_lib::GetLocale(code);
        if (!locale) continue;
        const std::string title = Tidy(item->title->GetMsg_from_FullMsg(*locale).value_or(""));
        const std::string desc = Tidy(item->desc->GetMsg_from_FullMsg(*locale).value_or(""));
        packed += "#" + std::string(code) + title + "\n\n" + desc + code + "#";
    }
    KES::Pack::STAGEs().main.onloadmsg.msg = KES::TRANS_lib::TransHelper(std::optional<std::string>(packed));
    // Replaced only after its text has been packed above. An empty object is used instead of null
    // because the next press reads desc again.
    item->desc = std::make_shared<KES::TRANS_lib::TransHelper>();
    if (auto* bar = sceneObject().getComponent<GUI_BAR>().get()) bar->TOOGLE_GUI_ONLOADMSG(KES::FxArgs{});
}
