// The info page: new environments, the puzzle alias and the camera target typed by hand.
#include "annotation/GUI_ENVIRONMENT.h"

#include "browser/GUI_HTML.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/MouseOrbit.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using platform::Gui;

namespace {

// Letters, and numbers that are not finite, give 0.
float ParsedOrZero(const std::string& text) {
    const auto v = KES::NumberText::ParseFloat(text);
    return v ? v.value : 0.0f;
}

} // namespace

// Draws its two sections from the top with h as cursor. The second one is for the basic 3D viewer
// only, so for other stage types the page ends after its header.
void GUI_ENVIRONMENT::Make_INFO_DragablArea(const KES::FxArgs&) {
    h = 0;
    w = 0;
    const float width = W();
    const auto& left = Gui::style("ev_h5_left");
    Header("New Environments", menu_newenvironment);
    if (menu_newenvironment) {
        Gui::button({0, h, width, 20}, "New 3D", left);
        h += 20;
        if (Gui::button({0, h, width, 20}, "New 2D - Table - Html", left)) {
            auto& scene = platform::Scene::current();
            // The old environment is cleaned before the new type is set, so HtmlLayout is what
            // stands afterwards whatever the cleaning does to the stage.
            if (auto comps = scene.findComponent<COMPS_Script>()) comps->Clean_Environment();
            KES::Pack::STAGEs().main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
            // The page gets a new html_fw of its own; the former one lives on only while someone
            // else still holds it.
            if (auto html = scene.findComponent<GUI_HTML>())
                html->fw = std::make_shared<KES::HTML_lib::html_fw>();
            auto bar = sceneObject().getComponent<GUI_BAR>();
            auto panels = sceneObject().getComponent<GUI_EXTENSION>();
            // The extension is closed even when the panels are missing. The easy interface needs
            // both, since it is a member of the panels component.
            if (bar) bar->Set_ExtensionInterface(nullptr);
            if (bar && panels) bar->Set_EasyInterface(&panels->IF_EXT_HTML_easy);
        }
        h += 20;
    }
    Header("Environment info", menu_environmentinfo);
    // Tested after the button above, so a switch to HtmlLayout hides the rest of this section in
    // the same pass.
    auto& stage = KES::Pack::STAGEs().main;
    if (!menu_environmentinfo || stage.StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer)
        return;
    Gui::label({0, h, width / 2, 20}, "Puzzle alias: ", left);
    Gui::label({width / 2, h, width / 2, 20}, stage.PUZZLE.puzzle_alias, left);
    h += 24;
    Gui::textField({0, h, width / 2, 20}, "Target X Y Z: ", -1, left);
    // A reference: what is typed below lands directly in the camera's current target.
    auto& target = stage.CAMARA.CameraTargetCurrentPos;
    for (int axis = 0; axis < 3; ++axis) {
        // The three fields share the right half: with a width of 300 they start at 150, 200 and
        // 250 and are 50 wide.
        const float x = width / 2 + static_cast<float>(axis) * width / 6;
        const std::string typed =
            Gui::textField({x, h, width / 6, 20}, KES::NumberText::Rounded(target[axis], 2), -1, left);
        // Written back on each pass, so an emptied field or letters put that axis at 0.
        target[axis] = ParsedOrZero(typed);
    }
    // The orbit is given the target only when the Gui reports a change, not on every pass.
    if (Gui::changed())
        if (auto* o = orbit()) o->set_cameratarget(target);
    h += 44;
    if (auto editor = platform::Scene::current().findComponent<GUI_TRANSEDITOR>())
        editor->ShowLangSwitcher({w + width / 4, h, 200, 24});
    h += 40;
}
