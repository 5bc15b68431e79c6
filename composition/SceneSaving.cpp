// The current scene written back as a composition document.
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "browser/GUI_HTML.h"
#include "composition/AtlasEnvironment.h"
#include "composition/COMPS_Script.h"
#include "composition/EnvironmentCreation.h"
#include "core/AtlasStage.h"
#include "core/EncUniqueName.h"
#include "core/GV_packs.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "core/XML_lib.h"
#include "gui/GUIGAL.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"

#include <array>

using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
using KES::ENVIRONMENT_lib::CREATION;

namespace {

// Null entries and labels flagged NULL_ are passed over, not counted; without a selected list the
// count is 0.
int SelectedLabelCount(const KES::ATLAS_Stage& stage) {
    int n = 0;
    if (const auto& list = stage.LABELs.selectedLL)
        for (const auto& label : list->Labels)
            if (label && !label->NULL_) ++n;
    return n;
}

// The table is indexed by the numeric value of the mode, so its order has to match the enum. A
// value outside it, negative ones included since the cast makes them huge, reads as "undefined".
std::string_view TestModeName(TEST_Script::Test_MODE_t mode) {
    static constexpr std::array<std::string_view, 4> kNames = {"undefined", "FindWord", "FindPoint", "Mixed"};
    const auto i = static_cast<std::size_t>(mode);
    return i < kNames.size() ? kNames[i] : "undefined";
}

} // namespace

// The result holds a header and an environment; only HtmlLayout and Basic3DViewer add content of
// their own, and other kinds get just the load message, if there is one.
std::shared_ptr<pugi::xml_document> COMPS_Script::CopiarStageToDoc(ATLAS_StageTypes kind) const {
    using KES::NumberText::Truncate;
    auto& stage = KES::Pack::STAGEs().main;
    auto doc = CREATION::NewDocument();
    auto root = doc->document_element();
    platform::Log::message("Comenzando doc - 1   , OverlayStageType : " +
                           std::string(KES::ENVIRONMENT_lib::StageTypeName(kind)));
    // Refreshed first because the header takes its vertex total from GOs.InPlay.Vertices.
    stage.GOs.InPlay.RefreshCounters();
    // Both are built apart and appended at the end, the header first.
    pugi::xml_document parts;
    // datos is a handle into parts, so the marks added further down, such as IsTimelined or
    // IsTest, still reach the result: the deep copy into root comes last.
    auto datos = CREATION::Add_EncabezadoDeComposicion(
        parts, stage.anticopy, KES::ENC_lib::Generate_Unique_Name("Comp#"), "", kind, "Imagen_Subtitle_Texto",
        static_cast<float>(stage.GOs.InPlay.Vertices));
    auto environment = CREATION::Add_ENVIRONMENT_node(parts);
    if (!KES::TRANS_lib::TransHelper(stage.onloadmsg.msg).FullMsg().empty()) {
        CREATION::Add_EncabezadoDeComposicion_IsCommented(datos);
        CREATION::Add_OnLoadMsg(environment, stage.onloadmsg);
    }
    auto& scene = platform::Scene::current();
    if (kind == ATLAS_StageTypes::HtmlLayout) {
        platform::Log::message("Adding HTML  viewer");
        // No page or no fw leaves the environment without HTML information; the document is still
        // returned.
        if (auto page = scene.findComponent<GUI_HTML>(); page && page->fw)
            CREATION::Add_HtmlInformation(environment, *page->fw);
    } else if (kind == ATLAS_StageTypes::Basic3DViewer) {
        auto gui = GUI_CONTROLLER_Script.lock();
        // A missing controller, target or orbit script does not stop the save: defaults are
        // written, zero for the target position and the angles.
        const auto area = gui ? gui->MainArea : platform::GuiRect{};
        CREATION::Add_EncabezadoDeComposicion_Resolution(environment, Truncate(area.width),
                                                         Truncate(area.height));
        const auto* target = scene.find("CAMARATARGET");
        CREATION::Add_CameraTargetDeComposicion(environment,
                                                target ? target->worldPosition() : glm::vec3(0.0f));
        auto orbit = MouseOrbit_Script.lock();
        const glm::vec2 angles = orbit ? orbit->CurrentXY : glm::vec2(0.0f);
        CREATION::Add_CameraOrbitacionDeComposicion(environment, Truncate(angles.x), Truncate(angles.y),
                                                    stage.CAMARA.distance, stage.CAMARA.CurrentOrthoSize);
        CREATION::Add_LabelsDeComposicion(environment, stage.LABELs.selectedLL.get());
        bool timed = false;
        auto& timeline = stage.TIMELINE;
        if (!timeline.timekeys.empty()) {
            // One key is written but does not mark the document as timelined; two do. timed then
            // keeps the multilabel mark away below.
            if (timeline.KeyCount >= 2) {
                platform::Log::message("Timelined");
                CREATION::Add_EncabezadoDeComposicion_IsTimelined(datos);
                timed = true;
            }
            CREATION::AddTimeLineDeComposicion(environment, timeline.timekeys, timeline.KeyCount,
                                               timeline.CurrK_index);
        }
        platform::Log::message("Comenzando doc  - 2");
        CREATION::Add_ViewMODEDeComposicion(environment, stage.VIEW.VIEWMODE, stage.VIEW.BGColor);
        CREATION::Add_puzzle_alias(environment, stage.PUZZLE.puzzle_alias);
        CREATION::Add_HistologysInSceneDeComposicion(environment, true);
        CREATION::Add_EstructuresDeComposicion(environment);
        CREATION::Add_BoundPointsDeComposicion(environment);
        // The quiz is saved from quiz_enabled alone; if the TEST script is gone the mode is
        // written as "undefined".
        if (stage.quiz_enabled) {
            CREATION::Add_EncabezadoDeComposicion_IsTest(datos);
            auto quiz = TEST.lock();
            CREATION::Add_TestOptionsDeComposicion(
                environment, stage.quiz_enabled,
                TestModeName(quiz ? quiz->Test_MODE : TEST_Script::Test_MODE_t::undefined),
                KES::Pack::USER().CREDS.GetUser());
        }
        // Three labels and a single time key still give a multilabel document, since timed stays
        // false; with two keys the mark is left out.
        if (!timed && SelectedLabelCount(stage) >= 3) {
            CREATION::Add_EncabezadoDeComposicion_IsMultilabel(datos);
            CREATION::Add_IsMultilabel(environment);
        }
    }
    // append_copy clones the subtrees, so doc no longer depends on parts, which dies on return.
    root.append_copy(datos);
    root.append_copy(environment);
    return doc;
}

// Saves the stage under its own type; the temporary document lives until the text has been built.
std::string COMPS_Script::CopiarStageToDoc() const {
    return KES::XML_lib::XMLDocument_To_String(*CopiarStageToDoc(KES::Pack::STAGEs().main.StageType));
}

void COMPS_Script::CheckComp_ICON(KES::ENVIRONMENT_lib::ATLAS_Environment& AE) {
    // Only tables get the shared icon; any other composition keeps the preview_IMG it has.
    if (!AE.IsTable) return;
    AE.preview_IMG = platform::Gui::sharedIcon(KES::GUI_lib::GUIGAL{}.gui_table.name);
}
