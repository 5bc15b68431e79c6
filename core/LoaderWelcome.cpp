// The welcome step of the start-up: the GUI texts, the welcome request and its reply.
#include "core/AtlasNotFound.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GuiTextTable.h"
#include "core/LOADER_Script.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/TaskItem.h"
#include "core/WelcomeReply.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_LOGIN.h"
#include "gui/TutorialTopics.h"
#include "net/ComunicateWithSever.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/Log.h"
#include "platform/storage/SettingsStore.h"

namespace {

using KES::TASK_lib::MultiTASK;
using KES::TASK_lib::TASK_ITEM;

// Returns null when nothing is registered under WELCOMEMSG, when the record is of another type, or
// when its document is empty. The cast of a null record is null too, so one check covers the first
// two cases.
std::shared_ptr<pugi::xml_document> WelcomeDocument() {
    const auto record = KES::Pack::RESOURCES().Resources_ARRAY.Find("WELCOMEMSG");
    const auto doc = std::dynamic_pointer_cast<KES::ATLAS_XmlDocument>(record);
    return doc ? doc->doc : nullptr;
}

// The error window's texts are per language; these are in English alone.
std::string English(const std::string& text) {
    return "#EN" + text + "EN#";
}

} // namespace

// Prepares the GUI texts, then asks the server for the welcome data. It reaches FinishWelcome when
// offline, after a processed reply, and after a reply without a document. With no server
// configured, or after a failed request, it ends without it, and so the WELCOME job is not started
// from here.
platform::Routine LOADER_Script::Solicitar_WELCOMEMSG() {
    if (CargarTraducciones) {
        co_await platform::wait::NextFrame{};
        const auto texts =
            KES::TASK_lib::Anadir_MultiTASK(std::make_shared<MultiTASK>("GENERATE_GUI_TRANSLATIONS"));
        if (TRANSLATIONS_Script_) TRANSLATIONS_Script_->StartGUITranslations(texts);
        const auto* t = texts.get();
        // Waits until all the texts are ready, that is, until percent is 1. A null job passes at
        // once, as there is nothing to wait for.
        co_await platform::wait::Until{[t] { return !t || t->percent >= 1; }};
    } else {
        KES::TRANS_lib::FillGuiTextPlaceholders();
    }
    auto job = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<MultiTASK>("GET_WELCOME_MSG"));
    // The group has to be held here in either case: its items refer back to it only weakly.
    if (!job) job = std::make_shared<MultiTASK>("GET_WELCOME_MSG");
    const auto TI = job->Add_ITEM(std::make_shared<TASK_ITEM>("MAIN"));
    // Only the presence of the key counts, not its value. The server gets the words True or False.
    const std::string GetTOS = platform::SettingsStore::instance().hasKey("TOS_accepted") ? "True" : "False";
    if (KES::Pack::OFFMODE().offline) {
        FinishWelcome();
        co_return;
    }
    // A run without a server is normal (a look at the program): the welcome screen waits.
    if (KES::Pack::ENLACER().mainserver.empty()) {
        platform::Log::warning("No main server configured (main_server): the welcome request is not sent");
        ShowNoServerWindow();
        co_return;
    }
    platform::Log::message("TOS_accepted  " + GetTOS);
    // The request table is built in the network host's first frame.
    co_await platform::wait::Until{[] { return !KES::Pack::ENLACER().CTs.empty(); }};
    const auto& user = KES::Pack::USER();
    KES::ENLACER_lib::ComunicateWithSever(
        TI, KES::ENLACER_lib::ATLAS_Instruction::DownloadWELCOME_MSG,
        {GetTOS, std::to_string(user.LoginCount), std::to_string(user.CompCount)});
    // TI stays in the routine's frame and keeps the item alive while the condition is polled
    // through the raw pointer.
    const auto* item = TI.get();
    co_await platform::wait::Until{[item] { return item->ready; }};
    // A request given up leaves the welcome screen behind the connection-lost window.
    if (TI->error) co_return;
    // The reply is not read from the task item but from the resource registered under WELCOMEMSG.
    // The local pointer keeps the document alive while it is processed.
    if (const auto doc = WelcomeDocument()) {
        Process_WelcomeMSG(*doc);
    } else {
        platform::Log::warning("Welcome reply: no document registered; the defaults stay");
        FinishWelcome();
    }
}

// Without a GUI controller no window appears, and the caller's log warning is the only sign. A
// recorded pack failure takes priority over the general advice about the missing server.
void LOADER_Script::ShowNoServerWindow() {
    if (!GUI_CONTROLLER_Script) return;
    // The offline edition lands here when its pack failed: that is the reason to give.
    if (!ShippedPackFailure.empty()) {
        GUI_CONTROLLER_Script->ErrorMSG(
            false, English("Offline data NOT FOUND"),
            English("The offline pack cannot be used: " + ShippedPackFailure +
                    ".\nRebuild the sample pack with \"make sample\", or start the online edition with "
                    "--config FILE."),
            "");
        return;
    }
    GUI_CONTROLLER_Script->ErrorMSG(false, English("No main server configured"),
                                    English("The online edition needs a main server.\nGive its address "
                                            "(main_server) with --config FILE (see data/atlas.conf.example), "
                                            "or start the offline edition with --offline."),
                                    "");
}

// Applies the reply, then always goes on to FinishWelcome. The terms of use are optional: without
// them the login form keeps the text it has. They are set first, before FinishWelcome generates
// the interface windows.
void LOADER_Script::Process_WelcomeMSG(const pugi::xml_document& doc) {
    auto applied = KES::WELCOME_lib::Process_WelcomeMSG(doc, this);
    if (applied.terms && GUI_LOGIN_Script)
        GUI_LOGIN_Script->TRANS_TermsOfUse_terms = std::move(*applied.terms);
    FinishWelcome();
}

// The common end of the offline, default and processed paths. If Anadir_MultiTASK returns no job,
// neither the windows nor the tutorial is created.
void LOADER_Script::FinishWelcome() {
    platform::Log::message("FinishWelcome");
    auto job = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<MultiTASK>("WELCOME"));
    if (!job) return;
    const auto item = job->Add_ITEM(std::make_shared<TASK_ITEM>("Main"));
    if (GUI_EXTENSION_Script) GUI_EXTENSION_Script->Generate_InterfaceWindows();
    KES::GUI_lib::CreateTutorialOnGui();
    // Marked last, so that a job waiting for the WELCOME item does not go on before the window and
    // tutorial calls have returned.
    item->Set_ITEM_Ready();
}
