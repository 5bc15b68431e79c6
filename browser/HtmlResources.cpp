// What a page's items need once it is read: the numbered translations of texts and tables and
// the textures of the pictures, each under its own task item.
#include "browser/GUI_HTML.h"

#include "browser/GUI_TABLEVIEWER.h"
#include "browser/TextTranslation.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/scene/SceneObject.h"

namespace {

using KES::HTML_lib::html_item;
using KES::HTML_lib::html_type;

// The multi-task's current item count.
std::string NextId(const KES::TASK_lib::MultiTASK& MT) {
    return std::to_string(static_cast<int>(MT.Count));
}

} // namespace

platform::Routine GUI_HTML::GetInternals(std::shared_ptr<KES::TASK_lib::MultiTASK> MT) {
    if (!MT || !fw) co_return;
    auto viewer = sceneObject().getComponent<GUI_TABLEVIEWER>();
    auto* gui = controller();
    auto& resources = KES::Pack::RESOURCES();
    for (const auto& item : fw->items) {
        if (!item) continue;
        if (item->type == html_type::text) {
            // The text lives as long as its item.
            KES::BROWSER_lib::TranslateText(*MT, NextId(*MT),
                                            std::shared_ptr<KES::TRANS_lib::TransHelper>(item, &item->text));
        } else if (item->type == html_type::table) {
            if (viewer) viewer->TranslateTable(*MT, item->table);
        } else if (item->type == html_type::image) {
            for (auto& picture : item->img) {
                if (picture.img_id.starts_with("pimg:")) {
                    if (gui) picture.img_texture = gui->GUI_FOLDERthumbs.SharedPIMG(picture.img_id.substr(5));
                    continue;
                }
                auto TI =
                    MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(NextId(*MT), picture.img_id));
                if (!TI) continue;
                resources.Buscar_RECURSO_O_DESCARGAR(TI, picture.img_id,
                                                     KES::ENLACER_lib::Recipiente(std::vector<std::string>{
                                                         "HTMLLAYOUT", item->Key(), picture.img_id}),
                                                     KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
            }
        }
    }
    co_await platform::wait::NextFrame{};
}
