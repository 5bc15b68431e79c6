/*
 * Sets up reply processing and then drives it frame by frame. At creation the start-up routines
 * run only if the resources script is found, but the component becomes the network host and
 * installs the processing either way. Each update first moves the transfers on and then serves the
 * log switch.
 */
#include "net/Deserializador_Script.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/RESOURCES_Script.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyState.h"
#include "platform/base/Log.h"
#include "platform/http/Http.h"
#include "platform/http/HttpTransport.h"
#include "platform/scene/Scene.h"

void Deserializador_Script::onCreate() {
    platform::Log::message("Deserializador");
    auto* resources = sceneObject().scene().find("RESOURCES");
    auto script = resources ? resources->getComponent<RESOURCES_Script>() : nullptr;
    if (script) {
        // A plain pointer that does not keep the script alive; it stays null when the object or
        // its script is absent.
        RESOURCES_Script_ = script.get();
        platform::Log::message("Deserializador 1 ");
        // On this component, so that stopping every network routine stops them too.
        startRoutine(script->CreateComunicationTypes_Retrasado());
        platform::Log::message("Deserializador 2 ");
        startRoutine(script->LOAD_OFICIAL_TEXTURES_Retrasado());
        platform::Log::message("Deserializador 3 ");
    } else {
        platform::Log::error("Deserializador_Script: no RESOURCES_Script on \"RESOURCES\"");
    }
    KES::Pack::ENLACER().DownloaderMH = platform::Ref<platform::Component>(shared_from_this());
    KES::ENLACER_lib::InstallReplyProcessing();
    platform::Log::message("Deserializador 4 ");
}

void Deserializador_Script::update() {
    platform::Http::poll();
    LogQueuedRequests();
}

void Deserializador_Script::LogQueuedRequests() {
    auto& replies = KES::ENLACER_lib::Replies();
    if (!replies.LogDescargasPendientes) return;
    // Cleared before the listing, so setting the switch once gives one listing and not one per
    // frame.
    replies.LogDescargasPendientes = false;
    for (const auto& DP : KES::Pack::ENLACER().DESCARGAS_PENDIENTES_ARRAY.Snapshot()) {
        // A request that has been reset has an undefined instruction and nothing useful to show.
        if (!DP || DP->Instruction == KES::ENLACER_lib::ATLAS_Instruction::undefined) continue;
        platform::Log::error(KES::ENLACER_lib::InstructionName(DP->Instruction) + "   " + DP->Key());
    }
}
