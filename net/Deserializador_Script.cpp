#include "net/Deserializador_Script.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/RESOURCES_Script.h"
#include "net/ReplyDispatch.h"
#include "platform/base/Log.h"
#include "platform/http/HttpTransport.h"
#include "platform/scene/Scene.h"

void Deserializador_Script::onCreate() {
    KES::Pack::ENLACER().DownloaderMH = platform::Ref<platform::Component>(shared_from_this());
    KES::ENLACER_lib::InstallReplyProcessing();
    auto* resources = sceneObject().scene().find("RESOURCES");
    auto script = resources ? resources->getComponent<RESOURCES_Script>() : nullptr;
    if (!script) {
        platform::Log::error("Deserializador_Script: no RESOURCES_Script on \"RESOURCES\"");
        return;
    }
    RESOURCES_Script_ = script.get();
    script->startRoutine(script->CreateComunicationTypes_Retrasado());
    script->startRoutine(script->LOAD_OFICIAL_TEXTURES_Retrasado());
}

void Deserializador_Script::update() {
    platform::Http::poll();
}
