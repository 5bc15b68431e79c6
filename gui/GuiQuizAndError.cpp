// The controller's mode changes of the quiz and its opening and closing of the error window.
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "core/AtlasStage.h"
#include "core/EventArgs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "interaction/AA_lib.h"
#include "net/Recipiente.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

void GUI_CONTROLLER::OpenTestCreator() {
    auto& stage = KES::Pack::STAGEs().main;
    stage.quiz_enabled = false;
    if (TEST_Script_) {
        // The mode and the counters are cleared before the creator is shown or hidden, so no
        // result of an earlier quiz carries over.
        TEST_Script_->Test_MODE = TEST_Script_->Usable_Test_MODE = TEST_Script::Test_MODE_t::undefined;
        TEST_Script_->TotalVisibleLabels = TEST_Script_->AnsweredLabels = TEST_Script_->AnsweredCorrect =
            TEST_Script_->InvalidLabels = 0;
    }
    // This flag is flipped, so a second call hides the creator again. The resets above and the
    // display flags below are the same in both directions.
    GUI_TESTCREATOR = !GUI_TESTCREATOR;
    KES::AA_lib::Toggle_MouseTool(KES::AA_lib::mouseTool::etiquetando);
    stage.VIEW.Camera_ImageEffects = true;
    GUI_CURSOR_CUSTOMIZED = GUI_CAMERATARGETCIRCLE = GUI_TOOLTIP = GUI_LABELS = true;
    GUI_ZOOM = false;
}

// Leaves the quiz for the dissection step: the camera and counters are reset first, then the
// panels are exchanged, and last the labels lose their answered marks.
void GUI_CONTROLLER::FinalizarTest() {
    auto& stage = KES::Pack::STAGEs().main;
    using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
    if (stage.StageType == ATLAS_StageTypes::HtmlLayout) stage.StageType = ATLAS_StageTypes::Basic3DViewer;
    if (TEST_Script_) {
        // The saved target goes back before Reset_CameraView, so the reset runs with it in place.
        TEST_Script_->CameraTarget_Position = TEST_Script_->CameraTarget_Position_SAVED;
        TEST_Script_->Reset_CameraView();
        TEST_Script_->TotalVisibleLabels = TEST_Script_->AnsweredLabels = TEST_Script_->InvalidLabels =
            TEST_Script_->AnsweredCorrect = 0;
    }
    stage.quiz_enabled = false;
    GUI_MODALWINDOW = false;
    // The panel is moved back beside the left bar while it is still the easy interface; after
    // Set_EasyInterface(nullptr) below it could not be reached this way.
    if (GUI_BAR_Script && GUI_BAR_Script->Get_EasyIF())
        GUI_BAR_Script->Get_EasyIF()->TotalArea.x = GUI_BAR_Script->LEFT_windowRectangle.width;
    SetCurrentStep(GUIStep::dissection);
    if (GUI_BAR_Script) {
        GUI_BAR_Script->Set_EasyInterface(nullptr);
        GUI_BAR_Script->Set_ExtensionInterface(FinalizarTest_ReturnExtension);
    }
    GUI_TESTERRORMAKER = false;
    if (const auto& list = stage.LABELs.selectedLL)
        for (const auto& label : list->Labels) {
            // The first empty slot ends the list, so a label after a gap would keep its answered
            // mark.
            if (!label) break;
            label->answered = false;
        }
}

// The overloads fill in defaults step by step: this one asks for a back button, the next adds four
// empty link strings, and the last packs everything into an ERROR_arg for ErrorFX.
void GUI_CONTROLLER::ErrorMSG(const std::string& ErrorTITLE, const std::string& ErrorMSG,
                              const std::string& ErrorTXT_ID) {
    // The explicit this is needed, because the parameter ErrorMSG hides the method of the same
    // name.
    this->ErrorMSG(true, ErrorTITLE, ErrorMSG, ErrorTXT_ID);
}

void GUI_CONTROLLER::ErrorMSG(bool ShowBackButton, const std::string& ErrorTITLE, const std::string& ErrorMSG,
                              const std::string& ErrorTXT_ID) {
    this->ErrorMSG(ShowBackButton, ErrorTITLE, ErrorMSG, ErrorTXT_ID, "", "", "", "");
}

void GUI_CONTROLLER::ErrorMSG(bool ShowBackButton, const std::string& ErrorTITLE, const std::string& ErrorMSG,
                              const std::string& ErrorTXT_ID, const std::string& link1_msg,
                              const std::string& link1_url, const std::string& link2_msg,
                              const std::string& link2_url) {
    ErrorFX(KES::ERROR_arg(ShowBackButton, ErrorTITLE, ErrorMSG, ErrorTXT_ID, link1_msg, link1_url, link2_msg,
                           link2_url));
}

// The first steps of the error routine: fresh content with the texts, links and back button,
// and the window in front. Its picture and the translations of its texts come later.
void GUI_CONTROLLER::ErrorFX(const KES::FxArgs& e) {
    // The signature takes the general FxArgs, so the real type is checked here. A different
    // argument is logged and leaves any error already shown untouched.
    const auto* arg = dynamic_cast<const KES::ERROR_arg*>(&e);
    if (!arg) {
        platform::Log::error("ErrorFX: not an error argument");
        return;
    }
    if (GUI_BAR_Script) {
        GUI_BAR_Script->CheckVisibilities();
        GUI_BAR* bar = GUI_BAR_Script;
        // The renderer holds a plain pointer to the bar and is registered on that same bar.
        bar->SetErrorFX([bar](const KES::FxArgs& args) { bar->ERROR_Main(args); });
    }
    auto content = std::make_shared<KES::GUI_lib::ERROR_data>("", "", false, false, "", "",
                                                              arg->ShowBackButton, "", "", "", "");
    // The pointer is exchanged instead of the old content being refilled, so translations still
    // running for an earlier error cannot write into this one.
    if (GUI_ERROR_Script) GUI_ERROR_Script->ERROR_data = content;
    GUI_ERROR = true;
    content->ErrorTITLE->FullMsg(arg->ErrorTITLE);
    content->ErrorMSG->FullMsg(arg->ErrorMSG);
    content->link1_msg->FullMsg(arg->link1_msg);
    content->link2_msg->FullMsg(arg->link2_msg);
    content->link1_url = arg->link1_url;
    content->link2_url = arg->link2_url;
    content->ShowBackButton = arg->ShowBackButton;
    TranslateErrorTexts(*content);
}

// Texts that name downloadable translations show them when they arrive; a new error meanwhile
// keeps its own content, since each text is held by the content it belongs to.
void GUI_CONTROLLER::TranslateErrorTexts(KES::GUI_lib::ERROR_data& content) {
    // The random suffix makes it unlikely that tasks of two errors share a name.
    auto MT =
        std::make_shared<KES::TASK_lib::MultiTASK>("ErrorMSG" + std::to_string(platform::Random::value()));
    KES::TASK_lib::Anadir_MultiTASK(MT);
    const std::pair<const char*, std::shared_ptr<KES::TRANS_lib::TransHelper>> texts[] = {
        {"ErrorTITLE", content.ErrorTITLE},
        {"ErrorMSG", content.ErrorMSG},
        {"link1_msg", content.link1_msg},
        {"link2_msg", content.link2_msg}};
    for (const auto& [name, text] : texts) {
        // Each text gets its own item, empty link texts included. Recipiente receives the shared
        // pointer of the text itself, not the window's current content.
        auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(name));
        KES::TRANS_lib::parseTRANSLATION_init(item, text->TransMsg, KES::ENLACER_lib::Recipiente(text));
    }
}

void GUI_CONTROLLER::ErrorFX_close(const KES::FxArgs&) {
    // Only the window is hidden; its content remains until the next ErrorFX replaces it.
    GUI_ERROR = false;
}
