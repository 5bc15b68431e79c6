// What a picked gallery entry becomes: a picture on the page, or the thumbnail of the item
// being created (fetched in full first).
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/HtmlPage.h"
#include "composition/AtlasTexture.h"
#include "core/EventArgs.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "core/TASK_lib.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"

namespace {

using KES::TEXTURES_lib::ATLAS_Texture;

// Turns a picked gallery entry into page content or into the picture of a new item. Both handlers
// unpack the entry from the event argument and ignore an argument of another kind. AT_To_HTML
// finishes its own work at once and leaves the rest to the page's GetInternals routine.
// AT_To_CreateITEM starts a routine that fetches the full picture, decodes it if needed and passes
// it to the browser; waitingForItemPicture_ stays set during the fetch so that no second pick gets
// in.
std::shared_ptr<ATLAS_Texture> PickedEntry(const KES::FxArgs& e) {
    const auto* arg = dynamic_cast<const KES::AO_arg*>(&e);
    return arg ? std::dynamic_pointer_cast<ATLAS_Texture>(arg->AO) : nullptr;
}

// The upload's picture id: the thumbnail id without its "_thumb" ending.
std::string WithoutLastSix(const std::string& id) {
    // Cuts by length without looking at the ending; an id of six characters or fewer becomes empty
    // instead of wrapping the subtraction.
    return id.substr(0, id.size() > 6 ? id.size() - 6 : 0);
}

// Removes the marker wherever it stands, not just at the end, and searches from the start after
// each cut: "cat_thumb" and "cat" both give "cat".
std::string WithoutThumb(std::string id) {
    for (auto at = id.find("_thumb"); at != std::string::npos; at = id.find("_thumb"))
        id.erase(at, 6);
    return id;
}

std::string NextMultiTaskName(const std::string& stem) {
    return stem + std::to_string(KES::Pack::TASKS().MultiTASKS_index);
}

} // namespace

void GUI_IMGCREATOR::AT_To_HTML(const KES::FxArgs& e) {
    const auto entry = PickedEntry(e);
    auto* gui = controller();
    auto page = sceneObject().getComponent<GUI_HTML>();
    // All the objects needed are checked before anything changes, so a failed check leaves page
    // and panels as they were.
    if (!entry || !gui || !page || !page->fw) return;
    using KES::HTML_lib::html_item;
    auto item = page->selectedItem;
    // With an item selected, the picture joins that item's list; otherwise a new image item is
    // appended to the page.
    if (!item) {
        item = std::make_shared<html_item>(KES::HTML_lib::html_type::image);
        page->fw->items.push_back(item);
    }
    // Only the id is stored here, with no texture yet.
    item->img.push_back({WithoutLastSix(entry->ID()), nullptr});
    gui->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    if (gui->GUI_BAR_Script && gui->GUI_EXTENSION_Script) {
        // The gallery leaves with the pick: the page comes back as the floating panel.
        if (gui->GUI_BAR_Script->Get_ExtensionIF() == &gui->GUI_EXTENSION_Script->IF_EXT_IMGCREATOR)
            gui->GUI_BAR_Script->Set_ExtensionInterface(nullptr);
        gui->GUI_BAR_Script->Set_EasyInterface(&gui->GUI_EXTENSION_Script->IF_EXT_HTML_easy);
    }
    auto MT = KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>(NextMultiTaskName("AT_To_HTML")));
    // This task has nothing to wait for itself, so it is marked ready at once and does not hold
    // back the multitask that GetInternals receives.
    if (auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"))) TI->Set_ITEM_Ready();
    page->startRoutine(page->GetInternals(MT));
    if (auto stater = sceneObject().getComponent<STATER_Script>()) stater->AddState(false);
}

void GUI_IMGCREATOR::AT_To_CreateITEM(const KES::FxArgs& e) {
    const auto entry = PickedEntry(e);
    if (!entry || waitingForItemPicture_) return;
    // The id is handed over by value, so the routine does not depend on the event argument, which
    // may be gone by the time it resumes.
    startRoutine(CreateItemFromPicture(entry->ID()));
}

platform::Routine GUI_IMGCREATOR::CreateItemFromPicture(std::string id) {
    platform::Log::message(id);
    const std::string picture = WithoutThumb(id);
    // Set before the first wait. The two exits that follow, a refused task and the end of the
    // wait, must both clear it, or the grid would ignore presses from then on.
    waitingForItemPicture_ = true;
    auto MT = KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>(NextMultiTaskName("AT_To_CreateITEM")));
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(picture, picture));
    if (!TI) {
        waitingForItemPicture_ = false;
        co_return;
    }
    TI->resource_id = picture;
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        TI, picture, KES::ENLACER_lib::Recipiente(std::vector<std::string>{""}),
        KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
    while (MT->percent < 1) {
        if (platform::Random::value() < 0.05f) MT->Log();
        co_await platform::wait::NextFrame{};
    }
    waitingForItemPicture_ = false;
    // Up to here the interface is unchanged, so a failed download leaves the user in the gallery.
    if (TI->error) {
        platform::Log::error("Gallery picture " + picture + ": " + TI->server_msg);
        co_return;
    }
    auto* gui = controller();
    auto record = std::dynamic_pointer_cast<ATLAS_Texture>(TI->atlas_object);
    if (!gui || !record) co_return;
    gui->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    if (gui->GUI_BAR_Script && gui->GUI_EXTENSION_Script)
        gui->GUI_BAR_Script->Set_ExtensionInterface(&gui->GUI_EXTENSION_Script->IF_EXT_BROWSER);
    // A record that is already decoded is used as it is. When decoding fails, the browser panel
    // has already been opened above, but no picture is passed on.
    if (!record->deserialized)
        if (const auto read = record->Deserializar_Textura_SUBFUNCTION_SR(false); !read) {
            platform::Log::error("Gallery picture " + picture + " does not decode: " + read.error);
            co_return;
        }
    // Started on the browser component, which therefore runs the routine instead of this panel.
    if (auto browser = sceneObject().getComponent<GUI_BROWSER>())
        browser->startRoutine(browser->DoIMG_Subfx(record->texture));
}
