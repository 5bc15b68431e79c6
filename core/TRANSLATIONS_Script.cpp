/*
 * Fills the GUI texts at scene start, either with placeholders at once or through a routine that
 * registers a job and waits for it. The filling itself runs in one go inside StartGUITranslations;
 * the job's percent is what tells the routine that it is over.
 */
#include "core/TRANSLATIONS_Script.h"

#include "core/GuiTextTable.h"
#include "core/TASK_lib.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/TutorialTopics.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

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
    // OnGuiTextsLoaded depends on the job reaching percent 1; while any of its items holds it
    // below that, this loop keeps waiting.
    while (MT->percent < 1)
        co_await platform::wait::NextFrame{};
    if (OnGuiTextsLoaded) OnGuiTextsLoaded();
}

void TRANSLATIONS_Script::StartGUITranslations(const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT) {
    platform::Log::message("StartGUITranslations");
    KES::TRANS_lib::GENERATE_GUI_TRANSLATIONS(MT);
    std::shared_ptr<KES::TASK_lib::TASK_ITEM> main;
    if (MT) main = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    const auto controller = gui ? gui->getComponent<GUI_CONTROLLER>() : nullptr;
    if (!controller) platform::Log::error("StartGUITranslations: no GUI controller, GUI texts left empty");
    const int filled = controller ? controller->DeserializeTRANSPACK() : 0;
    platform::Log::message("GUI texts: " + std::to_string(filled));
    KES::GUI_lib::CreateTutorialOnGui();
    // Completed only after the table and the tutorial are done, and also when no controller was
    // found, so that a missing GUI does not hold up LoadAtStart.
    if (main) main->Set_ITEM_Ready();
    TranslationQuerried = true;
}
