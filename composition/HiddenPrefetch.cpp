// Asks for a composition's structures, presets and picture without building anything, so that a
// later load finds them in the registry and the cache. The document is read in the older layout,
// with its sections directly under the root.
#include "composition/COMPS_Script.h"
#include "composition/EnvironmentReading.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "render/HistologyNames.h"

namespace {

using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::Recipiente;
using KES::TASK_lib::TASK_ITEM;

// Returns "" both for a missing id and for an empty one, so the caller needs a single test to skip
// the entry.
std::string PresetId(pugi::xml_node H) {
    for (const char* name : {"ID", "ATLAS_Histology_ID", "PRESET_FILE"})
        if (const auto node = H.child(name)) return node.text().get();
    return "";
}

} // namespace

// Runs as a coroutine: it registers one task, starts a request per resource, then yields frame by
// frame until the task is complete.
platform::Routine COMPS_Script::Download_Composition_HIDDEN(Document doc) {
    if (!doc) co_return;
    const auto root = doc->document_element();
    const std::string id = KES::ENVIRONMENT_lib::ReadCompositionId(KES::ENVIRONMENT_lib::HeaderOf(*doc));
    // The random suffix keeps the task names of two prefetches of the same composition apart.
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "LOADINGCOMP" + id + "_" + KES::NumberText::General(platform::Random::value())));
    if (!MT) {
        platform::Log::error("Comp not prefetched: the task registry is full");
        co_return;
    }
    // This item is ready at once, so a document that names no resources still leaves the task with
    // an item to count.
    MT->Add_ITEM(std::make_shared<TASK_ITEM>("Main", "Main"))->Set_ITEM_Ready();
    auto& resources = KES::Pack::RESOURCES();
    for (const auto& E : root.child("ESTRUCTURES").children()) {
        const std::string structure = E.child("AE_ID").text().get();
        // An entry without an id would give an item that never completes.
        if (structure.empty()) continue;
        auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>("est_" + structure, structure));
        // The item is created first because the request takes it along. The "HIDDEN" recipient
        // stands in for a real destination.
        resources.Buscar_RECURSO_O_DESCARGAR(TI, structure, Recipiente(std::vector<std::string>{"HIDDEN"}),
                                             ATLAS_Instruction::DownloadESTRUCTURE);
    }
    for (const auto& H : root.child("HISTOLOGYS").children()) {
        const std::string preset = PresetId(H);
        // No default preset is put in here, unlike in ReadHistologyEntries: an entry without an id
        // is skipped, and an id without the "HIST#" prefix is requested as written.
        if (preset.empty()) continue;
        // The tissue travels as decimal text in the recipient's second string, after "HIDDEN".
        const auto tissue = KES::HISTOLOGYS_lib::HistologyName2Number(H.child("histology").text().get());
        auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>("hist_" + preset, preset));
        resources.Buscar_RECURSO_O_DESCARGAR(
            TI, preset,
            Recipiente(
                std::vector<std::string>{"HIDDEN", KES::NumberText::Integer(static_cast<int>(tissue))}),
            ATLAS_Instruction::DownloadHISTOLOGY);
    }
    if (const auto image = root.child("IMG_ID")) {
        const std::string picture = image.text().get();
        if (!picture.empty()) {
            auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>("text_" + picture, picture));
            resources.Buscar_RECURSO_O_DESCARGAR(TI, picture,
                                                 Recipiente(std::vector<std::string>{"HIDDEN", picture}),
                                                 ATLAS_Instruction::DownloadTEXTURE);
        }
    }
    // The percentage is tested before the first wait, so a task that is already complete ends
    // without losing a frame. Reaching 1 is the only way out, so the items added above have to
    // complete.
    for (;;) {
        MT->RefreshPercent();
        if (MT->percent >= 1) break;
        co_await platform::wait::EndOfFrame{};
    }
    platform::Log::message("Comp DOWNLOADED in  HIDDEN MODE : " + id);
}
