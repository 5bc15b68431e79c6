// What a click or a long press on a drawn label does, and whether a label lies under a window.
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_lib.h"
#include "gui/InterfaceWindow.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <memory>

namespace {

// Looks the GUI object up anew on each call. Null means the object or the component is missing, so
// the callers below test the result before using it.
template <class T> std::shared_ptr<T> OnGui() {
    platform::SceneObject* gui = platform::Scene::current().find("GUI");
    return gui ? gui->getComponent<T>() : nullptr;
}

} // namespace

void LABELS_Script::OnLabelClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL) {
    platform::Log::message("OnLabelClick");
    // Stored ahead of the checks, so a click that answers nothing, or one with a null label, still
    // replaces the previous value.
    ClickedLabel = AL;
    auto* quiz = dynamic_cast<::TEST_Script*>(TEST_Script.get());
    // An answered label stops here, so a second click on it does not reach the quiz again.
    if (!AL || !quiz || !KES::Pack::STAGEs().main.quiz_enabled || AL->answered ||
        quiz->Usable_Test_MODE != ::TEST_Script::Test_MODE_t::FindPoint)
        return;
    quiz->Comprobar_Respuesta(AL);
}

void LABELS_Script::OnLabelLargeClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL) {
    platform::Log::message("OnLabelLargeClick");
    const auto controller = OnGui<GUI_CONTROLLER>();
    // A long press counts in the dissection step alone. Once the step is EditingLabel, another
    // press returns here and cannot swap the label being edited.
    if (!AL || !controller || controller->INTERFAZLITE ||
        controller->GetCurrentStep() != KES::GUI_lib::GUIStep::dissection)
        return;
    auto& stage = KES::Pack::STAGEs().main;
    stage.LABELs.selectedLabel = AL;
    stage.ACT.CurrentColor = AL->color;
    LargeClickedLabel = AL;
    const auto bar = OnGui<GUI_BAR>();
    const auto panels = OnGui<GUI_EXTENSION>();
    // The editor compares the text at its commit and returns to this mode when it closes.
    if (const auto editor = OnGui<GUI_MODALWINDOW>()) {
        editor->last_TEXT = AL->texto.FullMsg();
        editor->CLOUD_CHANGED = false;
        // Reads the step before it becomes EditingLabel below; read later, the editor would be
        // told to return to its own step.
        editor->SET_ReturnTO(bar ? bar->Get_ExtensionIF() : nullptr, controller->GetCurrentStep());
    }
    // The floating panel's renderer is the label editor (GUI_MODALWINDOW::Show_EditionLabel).
    if (bar && panels) bar->Set_EasyInterface(&panels->IF_EXT_EDITLABEL);
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::EditingLabel);
    if (bar) bar->CheckVisibilities();
}

bool LABELS_Script::IsOverWindow(const KES::LABELS_lib::ATLAS_Labels& AL) const {
    const glm::vec2 p = AL.Screen_Searched_Position;
    const auto& f = KES::Pack::STAGEs().main.CAMARA.ScreenFrustrum;
    // A point inside the camera's area is not over a window, even while a tooltip is showing or a
    // panel rectangle overlaps it.
    if (platform::GuiRect{f.x, f.y, f.width, f.height}.contains(p)) return false;
    const auto bar = OnGui<GUI_BAR>();
    const auto* side = bar ? bar->Get_ExtensionIF() : nullptr;
    if (!side) return false;
    for (const platform::GuiRect& r : {side->TotalArea, bar->CENT_windowRectangle, bar->RIGHT_windowRectangle,
                                       bar->LEFT_windowRectangle, bar->FLASH_windowRectangle})
        if (r.contains(p)) return true;
    const auto controller = OnGui<GUI_CONTROLLER>();
    // Outside that area and the five rectangles, the label still counts as covered while a tooltip
    // text is set.
    return controller && !controller->ToolTipMsg.empty();
}
