// What a click or a long press on a drawn label does.
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_lib.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <memory>

void LABELS_Script::OnLabelClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL) {
    platform::Log::message("OnLabelClick");
    ClickedLabel = AL;
    // In a find-point quiz a click on an unanswered label is the answer.
    auto* quiz = dynamic_cast<::TEST_Script*>(TEST_Script.get());
    if (AL && quiz && KES::Pack::STAGEs().main.quiz_enabled && !AL->answered &&
        quiz->Usable_Test_MODE == ::TEST_Script::Test_MODE_t::FindPoint)
        quiz->Comprobar_Respuesta(AL);
}

void LABELS_Script::OnLabelLargeClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL) {
    platform::Log::message("OnLabelLargeClick");
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    const auto controller = gui ? gui->getComponent<GUI_CONTROLLER>() : nullptr;
    if (!AL || !controller || controller->INTERFAZLITE ||
        controller->GetCurrentStep() != KES::GUI_lib::GUIStep::dissection)
        return;
    auto& stage = KES::Pack::STAGEs().main;
    stage.LABELs.selectedLabel = AL;
    stage.ACT.CurrentColor = AL->color;
    LargeClickedLabel = AL;
}
