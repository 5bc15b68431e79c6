// Starting the video-ad service once the user has consented. Whether ads exist at all is the
// loader's build flag; the account id is a setting of the run.
#include "core/LOADER_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/scene/Scene.h"
#include "platform/system/AdService.h"

std::string GUI_ADDS::Ads_appId() {
    return platform::RunConfig::get("ads_app_id").value_or("");
}

void GUI_ADDS::Initialize_Advertisement() {
    const std::string id = Ads_appId();
    platform::Log::warning("Initialize_Advertisement: " + id);
    if (!LOADER_Script_) LOADER_Script_ = platform::Scene::current().findComponent<LOADER_Script>().get();
    if (!LOADER_Script_ || !LOADER_Script_->ShowAdds) {
        platform::Log::warning("LOADER_Script.ShowAdds FALSE");
        return;
    }
    platform::AdService::current().initialize(id, false);
}
