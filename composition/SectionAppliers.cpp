// The sections of a composition that do not describe structures, applied during a load: the
// histology presets, the camera, the timeline and the quiz.
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "annotation/TimelineKeys.h"
#include "composition/COMPS_Script.h"
#include "composition/EnvironmentReading.h"
#include "composition/TimelineReading.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "core/StagePacks.h"
#include "core/TASK_lib.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/AA_lib.h"
#include "interaction/ControlZoom.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"

#include <algorithm>

namespace EL = KES::ENVIRONMENT_lib;

namespace {

KES::ATLAS_Stage& Stage() {
    return KES::Pack::STAGEs().main;
}

// pugi yields a null node for a missing section: it tests false and its children read as empty
// text.
pugi::xml_node TestSection(const pugi::xml_document& doc) {
    return EL::SectionsOf(doc).child("Test");
}

int SelectedLabelCount() {
    const auto& list = Stage().LABELs.selectedLL;
    int n = 0;
    if (list)
        for (const auto& label : list->Labels) {
            if (!label) break;
            ++n;
        }
    return n;
}

bool QuizActive(const pugi::xml_document& doc) {
    const auto test = TestSection(doc);
    return test && KES::NumberText::IsTrueText(test.child("TestActivo").text().get());
}

} // namespace

// Each entry becomes an item of MT before its preset is requested, and the tissue travels in the
// Recipiente. The item name takes the form HIST#tissue#0, with the preset id beside it.
void COMPS_Script::Extract_HISTOLOGYS(const pugi::xml_document& doc, const TaskPtr& MT) {
    for (const auto& entry : EL::ReadHistologyEntries(doc)) {
        const std::string tissue(KES::HISTOLOGYS_lib::HistologyName(entry.tissue));
        auto TI =
            MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("HIST#" + tissue + "#0", entry.presetId));
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            TI, entry.presetId, KES::ENLACER_lib::Recipiente(entry.tissue),
            KES::ENLACER_lib::ATLAS_Instruction::DownloadHISTOLOGY);
    }
}

std::optional<glm::vec3> COMPS_Script::Extract_CameraTarget_FromDoc(const pugi::xml_document& doc) const {
    return EL::ReadCameraTarget(doc);
}

// The stage stores the target even when the orbit script is gone. An unreadable target changes
// neither of them.
void COMPS_Script::SetCameraTarget_FromDoc(const pugi::xml_document& doc) {
    const auto target = Extract_CameraTarget_FromDoc(doc);
    if (!target) {
        platform::Log::warning("CamaraTarget: no readable target; the camera target stays");
        return;
    }
    Stage().CAMARA.CameraTargetRealPos = *target;
    if (auto orbit = MouseOrbit_Script.lock()) orbit->set_cameratarget(*target);
}

void COMPS_Script::SetCamera_FromDoc(const pugi::xml_document& doc) {
    auto& camara = Stage().CAMARA;
    auto orbit = MouseOrbit_Script.lock();
    const auto values = EL::ReadCameraOrbit(doc);
    // A value the document lacks leaves the current setting; the angles count only as a pair.
    if (values.distance) camara.distance = *values.distance;
    if (orbit && values.x && values.y) {
        // Both angles at once, so that the camera does not glide to them.
        orbit->RealXY = orbit->CurrentXY = glm::vec2(*values.x, *values.y);
    }
    auto* camera = platform::Camera::main();
    // An orthographic size of zero or below is ignored; the stage and the camera must get the same
    // value.
    if (values.OrtographicSize && *values.OrtographicSize > 0) {
        camara.CurrentOrthoSize = *values.OrtographicSize;
        if (camera) camera->orthographicSize = *values.OrtographicSize;
    }
    // Runs after distance and angles are stored, so that the refresh works on the new values, and
    // even when none was read.
    if (orbit) orbit->RefreshCamLocation();
    if (auto zoom = camera ? camera->sceneObject().getComponent<ControlZoom>() : nullptr)
        zoom->actualizar_zoom();
}

void COMPS_Script::SetTimeline_FromDoc(const pugi::xml_document& doc, const std::string& Params) {
    auto& timeline = Stage().TIMELINE;
    PlayAfterLoad = false;
    // Emptied first, so nothing of the former timeline remains whichever way the method ends.
    // timekeys is then filled to kTimeKeySlots entries, null where there is no key.
    timeline.timekeys.clear();
    timeline.KeyCount = 0;
    timeline.CurrK_index = 0;
    auto player = GUI_TIMELINE_Script.lock();
    const auto section = EL::SectionsOf(doc).child("TIMELINE");
    if (!section) {
        timeline.timekeys.assign(KES::TIMELINE_lib::kTimeKeySlots, nullptr);
        // The player recalculates here too, so that its total does not stay at that of the former
        // timeline.
        if (player) {
            player->CorregirTimeline();
            player->CountTotalDuration();
        }
        return;
    }
    // The keys are read against InPlay as it is at this moment, so the structures they need should
    // already be in that list.
    const auto keys = EL::ReadTimeline(section, Stage().GOs.InPlay);
    timeline.CurrK_index = keys.CurrK_index;
    if (player) player->StopMovie();
    timeline.KeyCount = static_cast<int>(keys.keys.size());
    // Three keys or more start playing after the load, two do not; "FromState" anywhere in Params
    // prevents it.
    PlayAfterLoad = timeline.KeyCount > 2 && Params.find("FromState") == std::string::npos;
    timeline.timekeys.assign(KES::TIMELINE_lib::kTimeKeySlots, nullptr);
    platform::Log::warning("TimeKeys :  " + std::to_string(timeline.KeyCount));
    std::copy(keys.keys.begin(), keys.keys.end(), timeline.timekeys.begin());
    if (player) {
        player->TranslateMsgs();
        player->CorregirTimeline();
        player->CountTotalDuration();
    }
}

void COMPS_Script::SetPagLabels(const pugi::xml_document& doc, const TaskPtr& MT, bool GenerarEtiqueta) {
    auto labels = LABELS.lock();
    if (!labels) return;
    labels->Resetar_Labels();
    auto& gos = Stage().GOs;
    int i = 0;
    for (const auto& element : EL::SectionsOf(doc).child("LABELS").children()) {
        if (element.type() != pugi::node_element) continue;
        // The number rises for each element, read or not, so SetLabel_2 is the third element even
        // if the second gave no label. The item of an unread label stays in MT as well.
        const std::string id = "SetLabel_" + std::to_string(i++);
        auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(id, id));
        const auto label = labels->Deserializar_LABEL_from_DOC(TI, element, GenerarEtiqueta);
        if (!label) continue;
        // A structure may still be loading when its label is read, so InLoading is searched after
        // InPlay. If neither has the id, the label is left with an empty anchor.
        auto anchor = gos.InPlay.FindByVisualID(label->associated_ATLAS_Estructure_ID);
        if (!anchor) anchor = gos.InLoading.FindByVisualID(label->associated_ATLAS_Estructure_ID);
        label->asociated_OD = anchor;
        label->Su_PuntoDeAnclaje_esta_visible = false;
    }
    labels->TranslateLabels(Stage().LABELs.selectedLL);
}

void COMPS_Script::Load_PRE_Test(const pugi::xml_document& doc) {
    const auto test = TestSection(doc);
    // Without a Test section the quiz state of the stage stays as it was.
    if (!test) return;
    platform::Log::message("Load_PRE_Test");
    auto& stage = Stage();
    // Switched off before the script is looked up, so the quiz stays off when there is no script
    // to run it.
    stage.quiz_enabled = false;
    auto quiz = TEST.lock();
    if (!quiz) return;
    quiz->Test_MODE = TEST_Script::Test_MODE_t::undefined;
    quiz->Creator.clear();
    quiz->TotalVisibleLabels =
        static_cast<int>(std::distance(EL::SectionsOf(doc).child("LABELS").children().begin(),
                                       EL::SectionsOf(doc).child("LABELS").children().end()));
    quiz->AnsweredLabels = quiz->InvalidLabels = quiz->AnsweredCorrect = 0;
    stage.quiz_enabled = KES::NumberText::IsTrueText(test.child("TestActivo").text().get());
    // The document's own mode is not used: a loaded quiz always asks for points.
    quiz->Test_MODE = quiz->Usable_Test_MODE = TEST_Script::Test_MODE_t::FindPoint;
    quiz->Creator = test.child("Creator").text().get();
    quiz->SaveCameraView();
    quiz->WrapLabels();
}

// doc comes by value, so the coroutine holds its own handle while frames pass. No document or an
// inactive quiz ends it after the first wait.
platform::Routine COMPS_Script::Load_FINAL_Test(Document doc) {
    co_await platform::wait::EndOfFrame{};
    if (!doc || !QuizActive(*doc)) co_return;
    KES::AA_lib::Toggle_MouseTool(KES::AA_lib::mouseTool::nothing);
    platform::Log::message("Loading TEST  " + std::to_string(SelectedLabelCount()));
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    auto gui = GUI_CONTROLLER_Script.lock();
    auto bar = GUI_BAR_Script.lock();
    auto windows = GUI_EXTENSION_Script.lock();
    if (gui) gui->SetCurrentStep(KES::GUI_lib::GUIStep::initializring_test);
    if (bar) bar->CheckVisibilities();
    co_await platform::wait::EndOfFrame{};
    auto labels = LABELS.lock();
    auto quiz = TEST.lock();
    if (labels) labels->Comprobar_visibilidad_del_labels(false);
    if (quiz) quiz->Find_Next_LabelIndex();
    if (bar && windows) {
        // The open extension is remembered before the next call replaces it with null.
        if (gui) gui->FinalizarTest_ReturnExtension = bar->Get_ExtensionIF();
        bar->Set_ExtensionInterface(nullptr);
        // Load_PRE_Test sets FindPoint, so the word panel opens only if the mode has changed
        // since; with no quiz script the point panel opens.
        const bool findWord = quiz && quiz->Usable_Test_MODE == TEST_Script::Test_MODE_t::FindWord;
        platform::Log::message(findWord ? "EXT_TEST_FindWord" : "EXT_TEST_FindPoint");
        auto* easy = findWord ? &windows->IF_EXT_TEST_easy_FindWord : &windows->IF_EXT_TEST_easy_FindPoint;
        // Starts the panel at the left bar's width, so that it lies beside the bar.
        easy->TotalArea.x = bar->LEFT_windowRectangle.width;
        bar->Set_EasyInterface(easy);
    }
    co_await platform::wait::EndOfFrame{};
    // Checked again one frame after the panel was set; the first check ran before the next label
    // was chosen.
    if (labels) labels->Comprobar_visibilidad_del_labels(false);
}
