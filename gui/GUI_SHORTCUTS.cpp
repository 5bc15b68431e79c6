/*
 * Works on the items of the current puzzle div, which it reads from the shared stage pack on each
 * call. CheckearCercania sorts them by distance to the camera and marks those near the view, and
 * the click search compares the distances stored by that sort, so it depends on an earlier check.
 * ClickOnItem toggles an item's mark. The plus and less buttons then merge the documents of the
 * marked items into one, clear the marks and hand the result to the composition loader in ANADIR
 * or RESTAR mode.
 */
#include "gui/GUI_SHORTCUTS.h"

#include "browser/BwDiv.h"
#include "browser/BwItem.h"
#include "browser/GUI_BROWSER.h"
#include "composition/AtlasEnvironment.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <set>
#include <string>

namespace {

using KES::BROWSER_lib::bw_item_tipo;
using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
using KES::ENVIRONMENT_lib::LoadMode;
using platform::Gui;

constexpr int kPuzzleHelpText = 543;

// The pointer leads into the div held by the pack, so use it only while that div lives. It is null
// when there is no div.
std::vector<GUI_SHORTCUTS::ItemPtr>* PuzzleItems() {
    auto& div = KES::Pack::STAGEs().main.PUZZLE.puzzle_div;
    return div ? &div->items : nullptr;
}

std::string TitleOf(const KES::BROWSER_lib::bw_item& item) {
    return item.title ? item.title->TransMsg : std::string();
}

// Copies the children of `from`/ENVIRONMENT/`section` into `into` once per `key` value; a
// repeated one is logged with `repeated`.
void MergeSection(const pugi::xml_document& from, pugi::xml_node into, const char* section, const char* key,
                  const char* repeated, std::set<std::string>& seen, bool logCopies) {
    // A missing node in pugixml is an empty node, so a document without this section runs the loop
    // zero times.
    for (const auto child : from.document_element().child("ENVIRONMENT").child(section).children()) {
        // The key is a child element of the entry, not an attribute.
        const auto idNode = child.child(key);
        if (!idNode) {
            platform::Log::warning(std::string("FusionateDocs: an entry of ") + section + " without " + key +
                                   " is skipped");
            continue;
        }
        const std::string id = idNode.text().get();
        // The set lasts for the whole merge, so an id repeated in a later document is caught too
        // and the first copy wins.
        if (!seen.insert(id).second) {
            platform::Log::warning(repeated + id);
            continue;
        }
        if (logCopies) platform::Log::message("Coping" + id);
        // The entry belongs to another document, so it is copied with its whole subtree.
        into.append_copy(child);
    }
}

} // namespace

void GUI_SHORTCUTS::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

// Looks again when onCreate found no controller; the result can still be null.
GUI_CONTROLLER* GUI_SHORTCUTS::controller() {
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    return GUI_CONTROLLER_Script;
}

// Works once per request: the flag must be set again for each new check.
void GUI_SHORTCUTS::CheckearCercania() {
    if (!forzarChequeoDeDistancia) return;
    auto& stage = KES::Pack::STAGEs().main;
    // Comes first because it refreshes the distances and extracts puzzle properties that are still
    // outstanding before the items are examined.
    Short(stage.PUZZLE.puzzle_div, false);
    if (auto* items = PuzzleItems()) {
        const auto& cam = stage.CAMARA;
        // The reach follows the zoom: an orthographic size of 100 gives 85.
        const float reach = 0.85f * cam.CurrentOrthoSize;
        for (const auto& item : *items) {
            if (!item) break;
            // Items of another kind are passed over and keep the nearby mark they had.
            if (item->tipo != bw_item_tipo::F || !item->AE ||
                item->AE->StageType != ATLAS_StageTypes::Basic3DViewer)
                continue;
            // One bound point within reach of the camera target is enough.
            item->ShortCuts_nearby = std::any_of(
                item->AE->BoundPoints_Random.begin(), item->AE->BoundPoints_Random.end(),
                [&](const glm::vec3& p) { return glm::distance(p, cam.CameraTargetCurrentPos) < reach; });
        }
    }
    // Cleared even when there is no puzzle list, so the request does not wait for one.
    forzarChequeoDeDistancia = false;
}

void GUI_SHORTCUTS::Short(const std::shared_ptr<KES::BROWSER_lib::bw_div>&, bool forzar) {
    auto* items = PuzzleItems();
    if (forzar || !items) return;
    const glm::vec3 camera = KES::Pack::STAGEs().main.CAMARA.WorldSpaceCameraPos;
    for (const auto& item : *items) {
        if (!item) break;
        if (!item->AE) {
            platform::Log::warning(TitleOf(*item));
            // An item without a composition ends the call before the sort. The distances of the
            // items before it are already new, but the order stays as it was.
            return;
        }
        // The centre used on the next step is one of the composition's shortcut values, so
        // extraction has to come before it.
        if (!item->AE->puzzle_extracted) item->AE->Extract_PuzzleProperties();
        item->shortcuts_distancetocamera = glm::distance(item->AE->ShortCuts_CameraCenter, camera);
    }
    std::sort(items->begin(), items->end(), [](const ItemPtr& a, const ItemPtr& b) {
        // Null items go last and two nulls count as equal, which gives std::sort the consistent
        // order it requires. After a sort, a loop that stops at the first null therefore misses no
        // item.
        if (!a || !b) return a && !b;
        return a->shortcuts_distancetocamera < b->shortcuts_distancetocamera;
    });
}

// Takes the first item whose enlarged rectangle holds the mouse, then lets a later hit replace it
// only if it is nearer to the camera and its projected centre is close to the mouse.
GUI_SHORTCUTS::ItemPtr GUI_SHORTCUTS::FindNearestShortcutOnClick() {
    auto* items = PuzzleItems();
    if (!items) return nullptr;
    const auto& mouse = KES::Pack::MOUSE();
    const auto* camera = platform::Camera::main();
    // A tenth of the screen width: 192 pixels on a screen 1920 wide.
    const float reach = 0.1f * static_cast<float>(platform::Screen::width());
    ItemPtr best;
    for (const auto& item : *items) {
        if (!item) break;
        if (!item->AE) continue;
        const auto& r = item->shortcuts_rectangle;
        // Adds 10 units on each side, so a 40 by 40 rectangle at 100, 100 accepts clicks from 90
        // to 150.
        const platform::GuiRect grown{r.x - 10, r.y - 10, r.width + 20, r.height + 20};
        // GUI rectangles count y from the top, so this test takes the inverted mouse position,
        // while the projected point below is compared with the plain one.
        if (!grown.contains(mouse.current_Screen_InvY)) continue;
        if (!best) {
            best = item;
            continue;
        }
        // Equal distances keep the earlier item. Without a camera nothing can be projected, so the
        // first hit stays.
        if (!(item->shortcuts_distancetocamera < best->shortcuts_distancetocamera) ||
            !(item->shortcuts_distancetocamera > 0) || !camera)
            continue;
        const glm::vec3 projected = camera->worldToScreenPoint(item->AE->ShortCuts_CameraCenter);
        if (glm::distance(glm::vec3(mouse.current_Screen, 0.0f), projected) < reach) best = item;
    }
    return best;
}

void GUI_SHORTCUTS::Make_EASY(const platform::GuiRect&) {
    const auto& style = Gui::style("b_transparent");
    if (Gui::button({0, 0, 40, 40}, platform::GuiContent(TX_plus.get()), style)) startRoutine(Click_PLUS());
    if (Gui::button({0, 40, 40, 40}, platform::GuiContent(TX_plus_big.get()), style)) {
        auto* flash = sceneObject().getComponent<GUI_FLASH>().get();
        auto* browser = sceneObject().getComponent<GUI_BROWSER>().get();
        if (flash) {
            // Unlike RefreshFlashMsg, this leaves the pause counter alone, so a pause in progress
            // is still waited out before the help appears.
            flash->FH.Clear();
            flash->FH.AddMsg(std::make_shared<FlashMsg>(
                KES::TRANS_lib::GuiText(kPuzzleHelpText), 60.0f, flashtype::undefined, flashpos::center,
                flashover::undefined, 0.0f, 0.0f, browser ? browser->TX_puzzle_instruction.get() : nullptr));
        }
    }
    if (Gui::button({0, 80, 40, 40}, platform::GuiContent(TX_less.get()), style)) startRoutine(Click_LESS());
}

platform::Routine GUI_SHORTCUTS::Click_PLUS() {
    return LoadMerged(static_cast<int>(LoadMode::ANADIR));
}

platform::Routine GUI_SHORTCUTS::Click_LESS() {
    return LoadMerged(static_cast<int>(LoadMode::RESTAR));
}

platform::Routine GUI_SHORTCUTS::LoadMerged(int mode) {
    const auto d = FusionateDocs();
    // Null means that no marked item gave a usable document, and the loader is not called.
    if (!d) co_return;
    auto* arrays = platform::Scene::current().find("ARRAYS");
    auto comps = arrays ? arrays->getComponent<COMPS_Script>() : nullptr;
    if (!comps) {
        // The merge has already cleared the marks, so after this error the pieces must be picked
        // again.
        platform::Log::error("GUI_SHORTCUTS: no composition loader on ARRAYS; the pieces stay as they are");
        co_return;
    }
    // The routine is started on the loader's component, and this one waits until it ends.
    co_await comps->startRoutine(comps->Cargar_Environment(d, static_cast<LoadMode>(mode), "",
                                                           KES::ENVIRONMENT_lib::AfterLoad::undefined));
}

std::shared_ptr<pugi::xml_document> GUI_SHORTCUTS::FusionateDocs() {
    auto result = std::make_shared<pugi::xml_document>();
    std::set<std::string> structures, histologies;
    pugi::xml_node intoStructures, intoHistologies;
    auto* items = PuzzleItems();
    if (!items) return nullptr;
    // Walks from the end. In a list sorted by distance the farthest marked item thus comes first,
    // supplies the frame and wins over repeated entries. Testing before the decrement keeps the
    // unsigned index valid and makes an empty list run zero times.
    for (auto i = items->size(); i-- > 0;) {
        const auto& item = (*items)[i];
        if (!item || !item->puzzle_selected) continue;
        // Cleared before the checks, so an item skipped below loses its mark as well.
        item->puzzle_selected = false;
        const auto& AE = item->AE;
        if (!AE) {
            platform::Log::warning("FusionateDocs: " + TitleOf(*item) + " has no composition; skipped");
            continue;
        }
        if (const auto read = AE->Deserializar_Enviroment_SUBFUNCTION_SR(); !read || !AE->doc) {
            platform::Log::warning("FusionateDocs: " + TitleOf(*item) + " does not read; skipped");
            continue;
        }
        // Tested before the frame is chosen, so the document copied as the frame is sure to have
        // an ENVIRONMENT to append to.
        if (!AE->doc->document_element().child("ENVIRONMENT").child("ESTRUCTURES")) {
            platform::Log::warning("FusionateDocs: " + TitleOf(*item) +
                                   " has no ENVIRONMENT/ESTRUCTURES; skipped");
            continue;
        }
        // The first usable document is copied whole and gives everything outside the two sections.
        // Those are emptied so that its own entries pass through the same duplicate check as the
        // others.
        if (!result->document_element()) {
            platform::Log::message("FusionateDocs: the frame is " + AE->ID());
            result->reset(*AE->doc);
            auto environment = result->document_element().child("ENVIRONMENT");
            environment.remove_child("ESTRUCTURES");
            environment.remove_child("HISTOLOGYS");
            intoStructures = environment.append_child("ESTRUCTURES");
            intoHistologies = environment.append_child("HISTOLOGYS");
        }
        // Each section has its own set, so the same id may appear once in both. If the frame holds
        // structures 1 and 2 and the next document 2 and 3, the result has 1, 2 and 3, with 2
        // taken from the frame.
        MergeSection(*AE->doc, intoStructures, "ESTRUCTURES", "AE_ID", "Already COntained  ", structures,
                     true);
        MergeSection(*AE->doc, intoHistologies, "HISTOLOGYS", "ID", "Already Contained  ", histologies,
                     false);
    }
    // The result has no root element when every item was unmarked or skipped.
    return result->document_element() ? result : nullptr;
}

platform::Routine GUI_SHORTCUTS::ClickOnItem(ItemPtr item) {
    if (!item) co_return;
    platform::Log::message("ClickOnItem   " + item->id);
    auto* gui = controller();
    // Marks change only in the puzzle step and only for items with a composition; other clicks are
    // just logged.
    if (!item->AE || !gui || gui->GetCurrentStep() != KES::GUI_lib::GUIStep::puzzle) co_return;
    // A second click takes the mark away again, and the title is flashed in both cases.
    item->puzzle_selected = !item->puzzle_selected;
    if (auto* flash = sceneObject().getComponent<GUI_FLASH>().get())
        flash->RefreshFlashMsg(TitleOf(*item), 5.0f);
}
