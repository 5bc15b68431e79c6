// The preset receiver: a tissue's preset takes the arrived record, and the preset's textures
// join the job that asked for it.
#include "composition/HistologyPresets.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace {

using KES::HISTOLOGYS_lib::ATLAS_Histology;
using KES::HISTOLOGYS_lib::HISTOLOGY;

// Ends the item as failed, but leaves an absent or already ready item untouched; the log line is
// written in each case. The error flag and text are set before Set_ITEM_Ready, so whoever sees the
// item ready also sees the failure.
void Fail(const TRANSFORMER_Script::TaskPtr& TI, const std::string& why) {
    platform::Log::error(why);
    if (!TI || TI->ready) return;
    TI->error = true;
    TI->server_msg = why;
    TI->Set_ITEM_Ready();
}

// Each texture the preset names, in slot order, as one more item of the job.
void RequestTextures(const TRANSFORMER_Script::TaskPtr& TI, const ATLAS_Histology& record, HISTOLOGY tissue) {
    // Without a task item or a living root job, MT is null; the textures are still requested, but
    // their items join no job.
    const auto MT = TI ? TI->rootTASK.lock() : nullptr;
    const std::string tissueName(KES::HISTOLOGYS_lib::HistologyName(tissue));
    const std::pair<const std::string*, const char*> slots[] = {
        {&record.Default_MainTex_NAME, "Default_MainTex"},
        {&record.Default_BumpMap_NAME, "Default_BumpMap"},
        {&record.Default_AlphaTxT_NAME, "Default_AlphaTxT"},
        {&record._MatCap2_NAME, "MatCap2"}};
    for (const auto& [name, slot] : slots) {
        if (name->empty()) continue;
        auto item = std::make_shared<KES::TASK_lib::TASK_ITEM>(*name, *name);
        // The item that Add_ITEM returns replaces the local one, so the request below completes
        // the item the job holds.
        if (MT) item = MT->Add_ITEM(item);
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            item, *name,
            KES::ENLACER_lib::Recipiente(std::vector<std::string>{"Histology", tissueName, slot}),
            KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
    }
}

} // namespace

platform::Routine
TRANSFORMER_Script::Cargar_Histology_en_RECIPIENTE(TaskPtr TI, std::shared_ptr<ATLAS_Histology> AH,
                                                   KES::ENLACER_lib::Recipiente recipiente) {
    co_await platform::wait::EndOfFrame{};
    const auto* tissue = recipiente.get<HISTOLOGY>();
    const auto presets = platform::Scene::current().findComponent<KES::HISTOLOGYS_lib::HistologyPresets>();
    // Past this line the record, the tissue and the table are known to exist, which the
    // dereferences below rely on.
    if (!AH || !tissue || !presets) co_return HandOverRecord(TI, AH);
    if (!AH->deserialized) {
        if (const auto read = presets->Deserializar_HISTOLOGY_Str(*AH); !read)
            co_return Fail(TI, "Preset " + AH->ID() + " does not read: " + read.error);
        // Set only after a successful read: a record that is already read skips the parsing, and
        // one that failed is tried again when it arrives next.
        AH->deserialized = true;
    }
    const auto preset = presets->Tejido2GameHist(*tissue);
    if (!preset) {
        platform::Log::warning("Preset " + AH->ID() + ": no preset of tissue " +
                               std::string(KES::HISTOLOGYS_lib::HistologyName(*tissue)));
        co_return HandOverRecord(TI, AH);
    }
    presets->SetGameHistology(*preset, *AH);
    // The texture items join the job before the record's own item is handed over, so the job
    // already holds them at that point.
    RequestTextures(TI, *AH, *tissue);
    HandOverRecord(TI, AH);
}
