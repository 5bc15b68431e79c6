// Loading an item's composition into the scene by resource id.
#include "browser/GUI_BROWSER.h"

#include "composition/AtlasEnvironment.h"
#include "composition/COMPS_Script.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"
#include "platform/base/Log.h"

#include <vector>

// The strings are taken by value because the routine runs on over later frames, when the
// temporaries EvaluateAction passed are gone.
platform::Routine GUI_BROWSER::DownloadAndLoadEnviroment(std::string xml_id,
                                                         KES::ENVIRONMENT_lib::LoadMode Modo,
                                                         std::string PARAMS) {
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "browserurl_" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    // MAIN has no download behind it and nothing later would complete it, so it is marked ready at
    // once; the loop below waits on the percent of the whole task.
    MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("MAIN"))->Set_ITEM_Ready();
    auto TI =
        MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(std::to_string(MT->tasks.size()), xml_id));
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        TI, xml_id, KES::ENLACER_lib::Recipiente(std::vector<std::string>{}),
        KES::ENLACER_lib::ATLAS_Instruction::DownloadENVIRONMENT);
    // The test comes before the wait, so a composition that is ready at once costs no frame here.
    while (true) {
        MT->Log();
        if (MT->percent >= 1) break;
        co_await platform::wait::NextFrame{};
    }
    if (TI->error) {
        platform::Log::error(TI->server_msg);
        platform::Log::error("EnvironmentDoc  NULL");
        co_await platform::wait::NextFrame{};
        co_return;
    }
    // The cast gives null for a missing object as well as for one of another type; both end in the
    // check below.
    auto AE = std::dynamic_pointer_cast<KES::ENVIRONMENT_lib::ATLAS_Environment>(TI->atlas_object);
    if (AE) {
        platform::Log::message(AE->ID());
        // The result is dropped on purpose: a failed reading shows as a document that is still
        // null, which the next check catches.
        if (!AE->doc) (void)AE->Deserializar_Enviroment_SUBFUNCTION_SR();
    }
    if (!AE || !AE->doc || !COMPS_Script) {
        platform::Log::error("EnvironmentDoc  NULL");
        co_await platform::wait::NextFrame{};
        co_return;
    }
    // Waiting here keeps this routine unfinished until the composition has been loaded, so whoever
    // awaits it can rely on that.
    co_await startRoutine(
        COMPS_Script->Cargar_Environment(AE->doc, Modo, PARAMS, KES::ENVIRONMENT_lib::AfterLoad::undefined));
    co_await platform::wait::NextFrame{};
}
