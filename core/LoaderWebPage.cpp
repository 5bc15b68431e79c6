// The start-up component's side of the hosting web page: the page's load id and options, and
// the calls to the page.
#include "core/EncUrlEscape.h"
#include "core/FlashMsg.h"
#include "core/GV_packs.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TextFields.h"
#include "core/WELCOME_Script.h"
#include "core/WebPageBridge.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_LOGIN.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

#include <vector>

namespace {

// Lets callers use the page without a null check: with no bridge they get one shared
// NullWebPageBridge. It is static, so the returned reference outlives the call.
KES::WebPageBridge& Page(const std::shared_ptr<KES::WebPageBridge>& bridge) {
    static KES::NullWebPageBridge none;
    return bridge ? *bridge : none;
}

} // namespace

// The id is kept in loadid even when there is no welcome component. The copy in loadpag is
// replaced if Setear_WEBOPTIONS later accepts its options.
void LOADER_Script::SetLOADID(const std::string& arg) {
    if (WELCOME_Script_) WELCOME_Script_->loadpag = arg;
    loadid = arg;
    if (auto flash = platform::Scene::current().findComponent<GUI_FLASH>())
        flash->RefreshFlashMsg(std::make_shared<FlashMsg>(arg, 5.0f));
}

// Checks and decodes before it stores: a refused text leaves the earlier options as they were.
// Counted from 0, fields 3, 4 and 5 are used here, and fields beyond the sixth are accepted.
void LOADER_Script::Setear_WEBOPTIONS(const std::string& arg) {
    const auto fields = KES::TextFields::Split(arg);
    if (fields.size() < 6) {
        platform::Log::error("Web options refused: " + std::to_string(fields.size()) +
                             " fields, at least 6 expected");
        return;
    }
    // Both fields are decoded before either is stored, so one bad field cannot leave half of the
    // new options in place.
    const auto attachments = KES::ENC_lib::UnFriendlizeDecode64_Url(fields[4]);
    const auto page = KES::ENC_lib::UnFriendlizeDecode64_Url(fields[5]);
    if (!attachments || !page) {
        platform::Log::error("Web options refused: field 4 or 5 is not Base64");
        return;
    }
    // With no welcome component to hold the options, the WebOptions item is not marked ready
    // either.
    if (!WELCOME_Script_) return;
    WELCOME_Script_->WEBOPTIONS_arg = arg;
    WELCOME_Script_->officialAtlas = fields[3];
    platform::Log::message("officialAtlas " + fields[3]);
    WELCOME_Script_->FirstPag_AdjuntosPag = attachments.value;
    WELCOME_Script_->loadpag = page.value;
    platform::Log::message("loadpag " + page.value);
    const std::string user = KES::Pack::USER().CREDS.GetUser();
    if ((user == "freeuser" || user == "demo") && GUI_LOGIN_Script) {
        GUI_LOGIN_Script->SHOW_LOGIN_Module = false;
        GUI_LOGIN_Script->SHOW_REG_Module = false;
    }
    // Marked last, when the options are already stored. If the item is ready from an earlier call,
    // Set_ITEM_Ready finds no pending one, logs an error and leaves the count alone.
    if (auto MT = KES::TASK_lib::Find_MultiTASK("STARTLOADING"))
        MT->Set_ITEM_Ready(std::string("WebOptions"));
}

void LOADER_Script::GetLOADID() {
    Page(WebPage).Call("GetLOADID", "argument");
}

void LOADER_Script::Solicitar_WEBOPTIONS() {
    Page(WebPage).Call("PedirWEBOPTIONS", "argument");
}

// Sends OnLoaded three times: on the next frame, about one second later, and about five seconds
// after that, so some six seconds in all.
platform::Routine LOADER_Script::FixWebGl() {
    co_await platform::wait::NextFrame{};
    Page(WebPage).Call("OnLoaded");
    co_await platform::wait::Seconds{1.0};
    co_await platform::wait::NextFrame{};
    Page(WebPage).Call("OnLoaded");
    co_await platform::wait::Seconds{5.0};
    co_await platform::wait::NextFrame{};
    Page(WebPage).Call("OnLoaded");
}
