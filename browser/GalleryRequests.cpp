// The gallery's list and deletion requests.
#include "browser/GUI_IMGCREATOR.h"

#include "composition/AtlasTexture.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "net/ComunicateWithSever.h"
#include "net/Recipiente.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// Asks the server for the user's gallery list and for the deletion of single uploads. Both
// requests are routines that create a named multitask, send an instruction and wait frame by frame
// for the answer. The list reply is parsed into ids, and a thumbnail is then requested for each of
// them; the deletion drops its entry from gallerytextures only after the server has agreed.
std::shared_ptr<KES::TASK_lib::MultiTASK> NewMultiTask(const std::string& stem) {
    return KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        stem + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
}

} // namespace

platform::Result<std::vector<std::string>> GUI_IMGCREATOR::ReadGalleryList(const std::string& reply) {
    pugi::xml_document doc;
    const auto root = doc.load_string(reply.c_str()) ? doc.document_element() : pugi::xml_node();
    // Only text that does not parse or has no root element is a failure. A document without the
    // COMPONENTES_PREDEFINIDOS element gives an empty list and counts as success.
    if (!root) return platform::Result<std::vector<std::string>>::failure("The gallery list is no document");
    std::vector<std::string> ids;
    for (const auto child : root.child("COMPONENTES_PREDEFINIDOS").children())
        if (child.type() == pugi::node_element) ids.emplace_back(child.text().get());
    return platform::Result<std::vector<std::string>>::success(std::move(ids));
}

void GUI_IMGCREATOR::Solicitar_NuevoPACK() {
    startRoutine(Solicitar_NuevoPACK_SUB());
}

platform::Routine GUI_IMGCREATOR::Solicitar_NuevoPACK_SUB() {
    // The old entries go before the request is sent, so if it fails the gallery stays empty until
    // the next refresh.
    gallerytextures.clear();
    auto MT = NewMultiTask("GettingMyGallery");
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    pack = 0;
    KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::GetMYGALERYIMG,
                                          {std::to_string(pack)});
    WaitingForGalleryDOWNLOADED = true;
    while (MT->percent < 1) {
        if (platform::Random::value() < 0.05f) MT->Log();
        co_await platform::wait::NextFrame{};
    }
    // Cleared before the error checks, so that every way out gives the panel its buttons and grid
    // back.
    WaitingForGalleryDOWNLOADED = false;
    if (!TI || TI->error) {
        platform::Log::error(TI ? TI->server_msg : std::string("The gallery list was not asked for"));
        co_return;
    }
    const auto ids = ReadGalleryList(TI->server_msg);
    if (!ids) {
        platform::Log::error(ids.error);
        co_return;
    }
    for (std::size_t i = 0; i < ids.value.size(); ++i) {
        const std::string T = ids.value[i] + "_thumb";
        const std::string index = std::to_string(i);
        // The position is part of the task name, which keeps repeated ids apart: id "cat" at
        // position 2 asks for "cat_thumb" under the task name "cat_thumb_2".
        auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(T + "_" + index, T));
        if (!item) continue;
        item->resource_id = T;
        // The routine ends once the thumbnails are asked for; it neither waits for them nor adds
        // them to gallerytextures itself.
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            item, T, KES::ENLACER_lib::Recipiente(std::vector<std::string>{"MyGallery", index, T}),
            KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
    }
}

platform::Routine
GUI_IMGCREATOR::Solicitar_BORRARIMGREFERENCE(std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture> AT) {
    if (!AT) co_return;
    auto MT = NewMultiTask("Solicitar_BORRARIMGREFERENCE");
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    const std::string& id = AT->ID();
    // Cuts the six characters of "_thumb": "cat_thumb" becomes "cat". The length test keeps the
    // subtraction from wrapping around, and an id of six characters or fewer gives an empty text.
    const std::string P = id.substr(0, id.size() > 6 ? id.size() - 6 : 0);
    platform::Log::message(P);
    KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::DeleteUPLOAD, {P});
    while (TI && !TI->ready)
        co_await platform::wait::NextFrame{};
    // On failure the entry stays in the gallery, so the deletion can be tried again.
    if (!TI || TI->error) {
        platform::Log::error("NO SE PUDO BORRAR LA IMAGEN DEL SERVIDOR");
        co_return;
    }
    AT->FromUploadedIMG = false;
    platform::Log::message(id + "   has been deleted ");
    // Compares pointers, not ids. If a refresh has replaced the list in the meantime, nothing
    // matches and nothing is removed.
    std::erase(gallerytextures, AT);
}
