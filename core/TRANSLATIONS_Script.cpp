#include "core/TRANSLATIONS_Script.h"

#include "core/GuiTextTable.h"
#include "core/TASK_lib.h"
#include "gui/GuiTextPack.h"
#include "platform/base/Log.h"

void TRANSLATIONS_Script::onCreate() {
    if (!CargarTraducciones) {
        KES::TRANS_lib::FillGuiTextPlaceholders();
        return;
    }
    startRoutine(LoadAtStart());
}

platform::Routine TRANSLATIONS_Script::LoadAtStart() {
    co_await platform::wait::NextFrame{};
    auto MT = KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>("GENERATE_GUI_TRANSLATIONS"));
    StartGUITranslations(MT);
    while (MT->percent < 1)
        co_await platform::wait::NextFrame{};
    if (OnGuiTextsLoaded) OnGuiTextsLoaded();
}

void TRANSLATIONS_Script::StartGUITranslations(const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT) {
    platform::Log::message("StartGUITranslations");
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS(MT);
    std::shared_ptr<KES::TASK_lib::TASK_ITEM> main;
    if (MT) main = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    const int filled = KES::GUI_lib::DeserializeTRANSPACK(TransPack);
    platform::Log::message("GUI texts: " + std::to_string(filled));
    if (main) main->Set_ITEM_Ready();
    TranslationQuerried = true;
}
