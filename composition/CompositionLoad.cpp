// The load routine of the composition loader and the interface chosen after it.
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "browser/GUI_HTML.h"
#include "composition/COMPS_Script.h"
#include "composition/EnvironmentReading.h"
#include "composition/SameCut.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_TASKS.h"
#include "core/LOADER_Script.h"
#include "core/MEM_lib.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "core/TASK_lib.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/MouseOrbit.h"
#include "interaction/PosicionDelPlano.h"
#include "net/ReplyCheck.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"
#include "render/HISTOLOGYS_Script.h"

#include <cmath>

using KES::ENVIRONMENT_lib::AfterLoad;
using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
using KES::ENVIRONMENT_lib::LoadMode;
using KES::GUI_lib::GUIStep;
namespace EL = KES::ENVIRONMENT_lib;

namespace {

// Hands out the main stage by reference, so what one phase writes is what the next phase reads;
// nothing is copied back at the end.
KES::ATLAS_Stage& Stage() {
    return KES::Pack::STAGEs().main;
}

// Tells the modes that swap the scene for the document's from those that work on the scene as it
// stands. For ANADIR and RESTAR it is false, so surplus structures, labels, composition id and
// puzzle alias are left alone.
bool Replaces(LoadMode mode) {
    return mode == LoadMode::ACTUALIZAR || mode == LoadMode::STATER;
}

// Writes a plane as "(x, y, z, w)" for the log; x, y, z are the normal and w the distance along
// it, as rebuildCutPlaneFrame uses them.
std::string FormulaText(const glm::vec4& f) {
    using KES::NumberText::General;
    return "(" + General(f.x) + ", " + General(f.y) + ", " + General(f.z) + ", " + General(f.w) + ")";
}

// Clears the running flag however the routine ends (finished, refused or stopped).
struct RunningGuard {
    // Bound to the component's own loading_, so the component has to outlive the guard, which sits
    // in the load routine's frame.
    bool& flag;
    ~RunningGuard() { flag = false; }
};

// The page panel shows a new page, scrolled to the top, holding the document's page. A page
// that does not read whole keeps the items before the fault, with one error naming it.
void ReadPage(GUI_HTML& page, const pugi::xml_document& doc) {
    // The new page is set before the text is looked for, so a document without page text leaves an
    // empty page and not the previous one.
    page.fw = std::make_shared<KES::HTML_lib::html_fw>();
    page.DH.ScrollV2 = glm::vec2(0.0f);
    page.DH.ScrollV2_searched = glm::vec2(0.0f);
    const auto text = EL::ReadHtmlInformation(doc);
    // No result and a result without a value both end here, with the empty page set above.
    if (!text || !text.value) return;
    if (auto read = page.fw->Deserialize(*text.value); !read)
        platform::Log::error("HtmlInformation: " + read.error);
}

// Refreshes the share before reading it, so a loop that calls this once a frame sees the progress
// made since; 1 means every item is done.
bool TaskComplete(KES::TASK_lib::MultiTASK& MT) {
    MT.RefreshPercent();
    return MT.percent >= 1;
}

// A load on a phone of the online edition, when the welcome reply gave the offline edition's
// store link, shows the offline edition's notice while it runs.
bool OffersTheOfflineEdition() {
    if (platform::SystemInfo::platform() != platform::PlatformKind::Android) return false;
    if (KES::Pack::PRO().androidmarketlinkoff.empty()) return false;
    auto* object = platform::Scene::current().find("LOADER");
    // A missing LOADER object or component counts as online: only a loader with OFFLINEMODE set
    // turns the offer down.
    const auto loader = object ? object->getComponent<LOADER_Script>() : nullptr;
    return !(loader && loader->OFFLINEMODE);
}

} // namespace

// Finds the partners by where they sit: on the main camera, on this object, on "GUI" and by two
// object names. A partner that is missing leaves its reference unset, which is why the load phases
// test each one before use.
void COMPS_Script::onCreate() {
    auto& scene = platform::Scene::current();
    if (auto* camera = platform::Camera::main()) {
        AccionActual_Script = camera->sceneObject().getComponent<AccionActual>();
        MouseOrbit_Script = camera->sceneObject().getComponent<MouseOrbit>();
        TEST = camera->sceneObject().getComponent<TEST_Script>();
    }
    HISTOLOGYS = sceneObject().getComponent<HISTOLOGYS_Script>();
    LABELS = sceneObject().getComponent<LABELS_Script>();
    if (auto* gui = scene.find("GUI")) {
        GUI_TOOLS_Script = gui->getComponent<GUI_TOOLS>();
        GUI_TIMELINE_Script = gui->getComponent<GUI_TIMELINE>();
        GUI_CONTROLLER_Script = gui->getComponent<GUI_CONTROLLER>();
        GUI_BAR_Script = gui->getComponent<GUI_BAR>();
        GUI_EXTENSION_Script = gui->getComponent<GUI_EXTENSION>();
        STATER = gui->getComponent<STATER_Script>();
        // The callback holds a bare pointer to this component, so the stater must not call it once
        // the component is gone.
        if (auto stater = STATER.lock()) stater->CopyStage = [this] { return CopiarStageToDoc(); };
    }
    RegidorDelPlano = scene.findShared("PLANO1");
    RegidorDelBisturi = scene.findShared("BISTURI1");
}

// Only logs. Ending the load is the caller's job; co_return refuse(...) does both in one
// statement, which is allowed because the call gives back nothing.
void COMPS_Script::refuse(const std::string& why) {
    platform::Log::error("Composition refused: " + why + "; the scene is left as it was");
}

// What the phases of one load share. Held by pointer: a phase runs on this component while the
// load routine may run on its caller's, whose end must not free what the phase reads.
struct COMPS_Script::LoadRun {
    Document doc;
    LoadMode mode = LoadMode::undefined;
    std::string Params;
    AfterLoad afterLoad = AfterLoad::undefined;
    ATLAS_StageTypes kind = ATLAS_StageTypes::undefined;
    // True when Params contains "FromState". It keeps an ACTUALIZAR load out of the undo history
    // both before and after the load, since restoring a state must not record a new one.
    bool fromState = false;
    std::shared_ptr<GUI_CONTROLLER> gui;
    std::shared_ptr<GUI_BAR> bar;
    std::shared_ptr<GUI_EXTENSION> windows;
    std::shared_ptr<STATER_Script> stater;
    // The extension window open when the load began, kept because the load closes extensions on
    // its way; ChooseFinalExtension compares it with the browser. Not owned, and null when there
    // is no bar.
    KES::GUI_lib::InterfaceWindow* atStart = nullptr;
    // A handle into doc without ownership; it is valid only because the run keeps doc alive beside
    // it.
    pugi::xml_node datos;
    std::string compositionId;
    // Still null after ReadHeader when the task could not be registered, which is how
    // Cargar_Environment knows to stop.
    TaskPtr MT;
};

// Waits its turn, checks the document and then awaits the phases one by one. HtmlLayout needs
// LoadPage alone, Basic3DViewer goes through four phases from PrepareScene to
// ChooseInterfaceAfterLoad, and another kind goes straight to FinishLoad.
platform::Routine COMPS_Script::Cargar_Environment(Document doc, LoadMode mode, std::string Params,
                                                   AfterLoad afterLoad) {
    platform::Log::message("Composition load asked for: " +
                           (doc ? EL::ReadCompositionId(EL::HeaderOf(*doc)) : std::string("no document")) +
                           " (mode " + std::string(EL::LoadModeName(mode)) + ", params \"" + Params +
                           "\", then " + std::string(EL::AfterLoadName(afterLoad)) + ")");
    // The ticket settles who runs after a wait. If loads 1, 2 and 3 are asked for while 1 runs,
    // then at its end load 2 finds lastTicket_ at 3 and leaves, while load 3 finds its own number
    // and goes on.
    const int ticket = ++lastTicket_;
    if (loading_) {
        while (loading_)
            co_await platform::wait::EndOfFrame{};
        if (ticket != lastTicket_) {
            platform::Log::warning("Composition load dropped: a newer load was asked for while waiting");
            co_return;
        }
    }
    if (!doc) co_return refuse("no document");
    const auto check = EL::CheckDocument(*doc);
    if (!check.ok()) co_return refuse(check.reason);
    // No wait lies between the end of the loop above and this line, so of two waiting routines
    // only one can get past it. Putting a co_await in between would let both in.
    loading_ = true;
    RunningGuard guard{loading_};
    ReplacedInThisLoad.clear();

    auto run = std::make_shared<LoadRun>();
    run->doc = doc;
    run->mode = mode;
    run->Params = std::move(Params);
    run->afterLoad = afterLoad;
    run->kind = check.kind;
    run->gui = GUI_CONTROLLER_Script.lock();
    run->bar = GUI_BAR_Script.lock();
    run->windows = GUI_EXTENSION_Script.lock();
    run->stater = STATER.lock();
    // Searches the run's copy because the parameter was moved from above; the word may stand
    // anywhere in the text.
    run->fromState = run->Params.find("FromState") != std::string::npos;

    co_await startRoutine(OpenLoad(run));
    co_await startRoutine(ReadHeader(run));
    if (!run->MT) co_return refuse("the task registry is full");
    ApplyIdentity(*run);
    if (run->kind == ATLAS_StageTypes::HtmlLayout) {
        co_await startRoutine(LoadPage(run));
    } else if (run->kind == ATLAS_StageTypes::Basic3DViewer) {
        co_await startRoutine(PrepareScene(run));
        co_await startRoutine(LoadStructures(run));
        co_await startRoutine(CompleteScene(run));
        co_await startRoutine(ChooseInterfaceAfterLoad(run));
    }
    // A document of no kind loads nothing; the interface must not stay in loading mode.
    if (run->gui && run->gui->GetCurrentStep() == GUIStep::loading_composition)
        run->gui->SetCurrentStep(GUIStep::dissection);
    FinishLoad(*run);
}

platform::Routine COMPS_Script::OpenLoad(std::shared_ptr<LoadRun> run) {
    const auto& bar = run->bar;
    if (auto* camera = platform::Camera::main()) camera->rect = {0.0f, 0.0f, 1.0f, 1.0f};
    // Has to be read before the extension is closed below, or the window open at the start would
    // be forgotten.
    run->atStart = bar ? bar->Get_ExtensionIF() : nullptr;
    if (run->gui) run->gui->SetCurrentStep(GUIStep::loading_composition);
    // What the pointer rested on belongs to the scene being replaced.
    if (run->gui) {
        run->gui->ToolTipMsg.clear();
        run->gui->ToolTipMsg_submsg.clear();
        run->gui->ToolTipCounter = 0;
    }
    if (bar && run->windows) bar->Set_EasyInterface(&run->windows->IF_EXT_LOADINGCOMP);
    // Only an extension flagged as wider than half the screen is closed now, with a frame for the
    // change to take effect; a narrower one stays until the interface is chosen after the load.
    if (bar && bar->MoreThanHalfScreen) {
        bar->Set_ExtensionInterface(nullptr);
        co_await platform::wait::EndOfFrame{};
    }
    if (bar) bar->CheckVisibilities();
    // Runs while the stage still describes the outgoing scene: ReadHeader overwrites StageType and
    // PrepareScene begins the clean-up. It is awaited for that reason. With StageType undefined
    // there is no earlier scene to record.
    if (run->mode == LoadMode::ACTUALIZAR && !run->fromState && run->stater &&
        Stage().StageType != ATLAS_StageTypes::undefined)
        co_await startRoutine(run->stater->AddState_CORR(true));
}

platform::Routine COMPS_Script::ReadHeader(std::shared_ptr<LoadRun> run) {
    auto& stage = Stage();
    run->datos = EL::HeaderOf(*run->doc);
    platform::Log::message("Setting StageType to: " + std::string(EL::StageTypeName(run->kind)));
    // The quiz flag and StageType are written in every mode, also when the document only adds or
    // removes structures. The composition id and the copy flag change only in the replacing modes,
    // in ApplyIdentity.
    stage.quiz_enabled = EL::HasFlag(run->datos, "IsTest");
    platform::Log::message(std::string("IsTest ") + (stage.quiz_enabled ? "True" : "False"));
    stage.StageType = run->kind;
    run->compositionId = EL::ReadCompositionId(run->datos);
    const glm::vec2 resolution = EL::ReadResolution(*run->doc);
    platform::Log::message("Resolution " + KES::NumberText::General(resolution.x) + " x " +
                           KES::NumberText::General(resolution.y));
    auto& tasks = KES::Pack::TASKS();
    // The index keeps the names of repeated loads apart: id "c7" at index 12 gives
    // "LOADINGCOMPc7_12", and the same composition at index 13 gives "LOADINGCOMPc7_13".
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "LOADINGCOMP" + run->compositionId + "_" + std::to_string(tasks.MultiTASKS_index)));
    if (!MT) co_return;
    // An item that is ready from the start, so the task is not empty even when the document brings
    // no structures, presets or labels.
    MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main", "Main"))->Set_ITEM_Ready();
    // The loading bar follows this task; its timer counts the downloads of this load only.
    if (auto modal = platform::Scene::current().findComponent<GUI_MODALWINDOW>()) {
        modal->LoadingComp_MT = MT;
        modal->LoadingTime = 0;
        modal->datasize = EL::ReadDatasize(run->datos);
    }
    run->MT = std::move(MT);
    if (OffersTheOfflineEdition() && run->bar)
        if (auto notice = run->bar->sceneObject().getComponent<GUI_ADDS>())
            notice->SelectAdd(GUI_ADDS::AddType::OFF);
    co_await platform::wait::EndOfFrame{};
}

void COMPS_Script::ApplyIdentity(const LoadRun& run) {
    auto& stage = Stage();
    // Adding to or removing from a scene keeps the identity of the composition already shown. The
    // copy flag depends on the current user as well as on the header and id, so it is worked out
    // anew with each replacement.
    if (Replaces(run.mode)) {
        stage.anticopy = EL::ReadAnticopy(run.datos, run.compositionId, KES::Pack::USER().CREDS.GetUser());
        stage.SetID(run.compositionId);
    }
    if (run.bar) run.bar->SetOnloadmsgFX(GUI_BAR::NOTHING_ONLOADMSG);
    if (run.mode == LoadMode::ACTUALIZAR) {
        // Emptied first, so that a document without a message does not leave the previous one for
        // FinishLoad to show.
        stage.onloadmsg = KES::OnLoadMsg();
        if (auto msg = EL::ReadOnLoadMsg(*run.doc)) stage.onloadmsg = msg.value;
    }
}

platform::Routine COMPS_Script::LoadPage(std::shared_ptr<LoadRun> run) {
    auto& stage = Stage();
    Clean_Environment();
    // ReadHeader has set this kind already; writing it again after the clean-up makes it hold
    // whatever Clean_Environment did to the stage.
    stage.StageType = ATLAS_StageTypes::HtmlLayout;
    auto page = platform::Scene::current().findComponent<GUI_HTML>();
    if (page) ReadPage(*page, *run->doc);
    stage.PUZZLE.puzzle_alias.clear();
    if (page) co_await page->startRoutine(page->GetInternals(run->MT));
    // Goes before the easy interface because it clears the extension window, and
    // ChooseFinalEasyInterface acts by which extension is open.
    ChooseFinalExtension(run->mode, run->atStart);
    co_await startRoutine(ChooseFinalEasyInterface(AfterLoad::html));
}

platform::Routine COMPS_Script::PrepareScene(std::shared_ptr<LoadRun> run) {
    auto& stage = Stage();
    if (EL::HasFlag(run->datos, "datasize"))
        platform::Log::message("Data Size:  " + KES::NumberText::General(EL::ReadDatasize(run->datos)));
    // The first of two passes over the surplus structures. The second waits in LoadStructures
    // until the new data has arrived.
    if (Replaces(run->mode)) {
        Eliminar_Estructuras_Sobrantes_PASO1();
        // Without the labels component the record itself is replaced by an empty one, so that the
        // old labels do not mix with the document's.
        if (auto labels = LABELS.lock())
            labels->Resetar_Labels();
        else
            stage.LABELs = KES::GV_packs::LABELs();
    }
    // Only ACTUALIZAR takes over the document's view here; a STATER load keeps the camera and
    // leaves the timeline alone in this phase.
    if (run->mode == LoadMode::ACTUALIZAR) {
        stage.TIMELINE.Playing = false;
        if (auto player = GUI_TIMELINE_Script.lock()) player->StopMovie();
        SetCameraTarget_FromDoc(*run->doc);
        SetCamera_FromDoc(*run->doc);
    }
    co_await platform::wait::EndOfFrame{};
}

// Starts all structures and presets with the gates shut, opens the gates in turn, and waits for
// the load's task twice: once for the data and once for the labels.
platform::Routine COMPS_Script::LoadStructures(std::shared_ptr<LoadRun> run) {
    const auto& doc = *run->doc;
    const auto& MT = run->MT;
    MismoCORTEparaTODAS = false;
    glm::vec4 formula{0.0f};
    auto& inPlay = Stage().GOs.InPlay;
    if (inPlay.n_cortadoplano > 0 || inPlay.n_cortadoesferico > 0)
        EL::Check_MismoCORTEparaTODAS(MismoCORTEparaTODAS, formula, inPlay);
    platform::Log::message(std::string("MismoCORTEparaTODAS PRE ") +
                           (MismoCORTEparaTODAS ? "True" : "False") + "   " + FormulaText(formula));
    // Taken from the outgoing scene before its structures change, as the value
    // rebuildCutPlaneFrame starts from after the load. When nothing is cut it is the zero formula.
    if (auto* plane = CutPlane()) plane->FormulaDelPlano_SinOFFSET = formula;
    // Both gates close before the first entry starts. Downloads open one frame after all entries
    // and presets have been asked for, and mesh building two frames after that.
    ReadyToDownloadMeshes = false;
    ReadyToLoadMeshes = false;
    int inLoading = 0;
    for (const auto& E : EL::SectionsOf(doc).child("ESTRUCTURES").children())
        Cargar_Estructura_CHECK(E, run->mode, run->Params, MT, inLoading);
    Extract_HISTOLOGYS(doc, MT);
    co_await platform::wait::EndOfFrame{};
    ReadyToDownloadMeshes = true;
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    ReadyToLoadMeshes = true;
    // Waits on the task and not on the entry count, because a replacement structure can add items
    // meanwhile. There is no time limit, so code that adds an item must also mark it ready when
    // its work fails; otherwise the load stays here and later loads keep waiting.
    while (!TaskComplete(*MT))
        co_await platform::wait::EndOfFrame{};
    if (Replaces(run->mode)) {
        Eliminar_Estructuras_Sobrantes_PASO2();
        // Comes after the structures so that labels can anchor on those in play. It adds one item
        // per label to a task that had just completed, which is why the task is waited for again
        // below.
        SetPagLabels(doc, MT, true);
    }
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    while (!TaskComplete(*MT))
        co_await platform::wait::EndOfFrame{};
    platform::Log::message("DATA DOWNLOAD COMPLETED!!!! >> ACTUALIZANDO ESCENA");
}

platform::Routine COMPS_Script::CompleteScene(std::shared_ptr<LoadRun> run) {
    auto& stage = Stage();
    auto& inPlay = stage.GOs.InPlay;
    // Structures with colour balls get their painting at full size; the others none.
    auto labels = LABELS.lock();
    // The list is taken as filled from the front: the first empty slot ends the loop, so with A,
    // B, empty, C only A and B are handled. The test of slot 0 further down relies on the same
    // order.
    for (const auto& OD : inPlay.Get_objs()) {
        if (!OD) break;
        if (!OD->AdH.colorshapes.empty()) {
            if (labels) labels->Refresh_TEXURECOLOR(OD, true);
            continue;
        }
        OD->AdH._OverlayTex = nullptr;
        OD->AdH.Refresh_OverlayTxt();
    }
    // Other modes clear PlayAfterLoad, or a value left by an earlier load could start the timeline
    // after this one.
    if (run->mode == LoadMode::ACTUALIZAR)
        SetTimeline_FromDoc(*run->doc, run->Params);
    else
        PlayAfterLoad = false;
    co_await platform::wait::EndOfFrame{};
    // The counters are refreshed before rebuildCutPlaneFrame, which decides by the cut counts of
    // inPlay whether to look for a shared cut.
    inPlay.RefreshCounters();
    stage.GOs.InLoading.RefreshCounters();
    if (auto accion = AccionActual_Script.lock()) accion->actualizar_frustrum();
    if (Replaces(run->mode) && inPlay.Get_objs()[0]) rebuildCutPlaneFrame();
    if (run->mode == LoadMode::ACTUALIZAR && stage.quiz_enabled) Load_PRE_Test(*run->doc);
    platform::Log::message("ShortCuts_SCHEME_FOLDER");
    if (Replaces(run->mode)) stage.PUZZLE.puzzle_alias = EL::ReadPuzzleAlias(*run->doc);
}

platform::Routine COMPS_Script::ChooseInterfaceAfterLoad(std::shared_ptr<LoadRun> run) {
    auto& stage = Stage();
    const auto& bar = run->bar;
    const auto& gui = run->gui;
    const LoadMode mode = run->mode;
    if (bar) {
        bar->Set_EasyInterface(nullptr);
        bar->Set_ExtensionInterface(nullptr);
    }
    ChooseFinalExtension(mode, run->atStart);
    // The replacing modes look only at the timeline and ignore afterLoad. Other modes follow
    // afterLoad when one is given, and ANADIR or RESTAR without one return to the browser.
    if (Replaces(mode)) {
        // Stricter than ChooseFinalEasyInterface, which accepts two keys: a document with 2 keys
        // opens no timeline window here, one with 3 does.
        if (stage.TIMELINE.KeyCount >= 3) {
            co_await startRoutine(ChooseFinalEasyInterface(AfterLoad::timeline));
            co_await platform::wait::EndOfFrame{};
            // Fetched only after the two waits, during which the component may have gone; the key
            // count is tested again for the same reason.
            auto player = GUI_TIMELINE_Script.lock();
            if (PlayAfterLoad && player) {
                player->StopMovie();
                if (stage.TIMELINE.KeyCount > 2) player->PLAY(-1);
            }
        }
    } else if (run->afterLoad != AfterLoad::undefined) {
        co_await startRoutine(ChooseFinalEasyInterface(run->afterLoad));
        co_await platform::wait::EndOfFrame{};
    } else if ((mode == LoadMode::ANADIR || mode == LoadMode::RESTAR) && bar && run->windows) {
        bar->Set_ExtensionInterface(&run->windows->IF_EXT_BROWSER);
    }
    // Overrides a step set by the after-load action, such as TableViewer. The fallback to
    // dissection below then applies only if the step is still the loading one.
    if (gui && (mode == LoadMode::ANADIR || mode == LoadMode::RESTAR)) gui->SetCurrentStep(GUIStep::puzzle);
    if (gui && gui->GetCurrentStep() == GUIStep::loading_composition)
        gui->SetCurrentStep(GUIStep::dissection);
    if (bar) bar->CheckVisibilities();
    platform::Log::message("Finalize_Load_Composition");
    co_await startRoutine(Finalize_Load_Composition());
    if (stage.quiz_enabled) {
        platform::Log::message("Loading tipe 2 TEST");
        // Started but not awaited, so FinishLoad does not wait for the quiz. The routine gets its
        // own share of the document and does not depend on the run.
        startRoutine(Load_FINAL_Test(run->doc));
    }
}

void COMPS_Script::FinishLoad(const LoadRun& run) {
    auto& stage = Stage();
    const auto& bar = run.bar;
    FixEnviroment();
    if (auto orbit = MouseOrbit_Script.lock()) orbit->RefreshCamLocation();
    // A document of another kind arrives here without having loaded anything, so there is no new
    // scene to record.
    const bool recordable =
        run.kind == ATLAS_StageTypes::Basic3DViewer || run.kind == ATLAS_StageTypes::HtmlLayout;
    if (run.stater) {
        // A replacing load is recorded unless it restores a state. Additions and removals are
        // recorded whatever Params says, and a STATER load is not recorded here.
        if (run.mode == LoadMode::ACTUALIZAR && !run.fromState && recordable) run.stater->AddState(true);
        if (run.mode == LoadMode::ANADIR || run.mode == LoadMode::RESTAR) run.stater->AddState();
    }
    if (bar && !KES::ENLACER_lib::IsBlankText(stage.onloadmsg.msg.TransMsg))
        bar->TOOGLE_GUI_ONLOADMSG(KES::FxArgs{});
    // The notice chosen while the load ran (the offline edition's) goes with the load.
    if (bar)
        if (auto notice = bar->sceneObject().getComponent<GUI_ADDS>())
            notice->SelectAdd(GUI_ADDS::AddType::undefined);
    // The flag and the counter are set before Evaluar_FreeRAM is called, so the call already sees
    // this load's request.
    auto& software = KES::Pack::SOFTWARE();
    software.NeedToFreemRAM = true;
    software.NeedToFreeRAM_counter += 10;
    KES::MEM_lib::Evaluar_FreeRAM();
    auto& user = KES::Pack::USER();
    // Two counts rise together, but only CompCount is written to the settings here, under
    // "COMPCOUNT".
    ++user.CompCount_thissession;
    ++user.CompCount;
    auto& settings = platform::SettingsStore::instance();
    settings.setInt("COMPCOUNT", user.CompCount);
    settings.save();
    if (bar) bar->CheckVisibilities();
}

// Looks the component up on each call and returns null when the object or the component is
// missing. The pointer is not owned, so fetch it again after a wait instead of keeping it.
PosicionDelPlano* COMPS_Script::CutPlane() const {
    auto* object = RegidorDelPlano.get();
    return object ? object->getComponentPtr<PosicionDelPlano>() : nullptr;
}

void COMPS_Script::rebuildCutPlaneFrame() {
    auto* plane = CutPlane();
    if (!plane) return;
    auto& inPlay = Stage().GOs.InPlay;
    MismoCORTEparaTODAS = false;
    // Begins with the formula LoadStructures stored before the load; it stays in force when no
    // structure is cut any more.
    glm::vec4 formula = plane->FormulaDelPlano_SinOFFSET;
    if (inPlay.n_cortadoplano > 0 || inPlay.n_cortadoesferico > 0)
        EL::Check_MismoCORTEparaTODAS(MismoCORTEparaTODAS, formula, inPlay);
    plane->FormulaDelPlano_SinOFFSET = formula;
    platform::Log::message(std::string("MismoCORTEparaTODAS POST ") +
                           (MismoCORTEparaTODAS ? "True" : "False") + "   " + FormulaText(formula));
    const glm::vec3 n(formula);
    auto* camera = platform::Camera::main();
    // A zero normal has no frame; the plane keeps the one it has.
    if (!camera || glm::length(n) < 1e-6f) return;
    const glm::vec3 forward = camera->forward();
    // Both vectors are made unit length first, so this is the plain cosine. The limit, cos 80°, is
    // about 0.17: the forward direction serves as helper only when the normal is 80° to 100° away
    // from it.
    const float cosAngle = glm::dot(glm::normalize(n), glm::normalize(forward));
    // Near the forward axis either way, n x forward degenerates: use the right direction.
    const glm::vec3 r = std::abs(cosAngle) > std::cos(glm::radians(80.0f)) ? camera->right() : forward;
    // With n = (0, 0, 1), forward the same and right = (1, 0, 0), Vright becomes (0, 1, 0) and
    // Vforward (-1, 0, 0). The vectors are not normalised, so their lengths grow with that of n.
    plane->Vright = glm::cross(n, r);
    plane->Vforward = glm::cross(n, plane->Vright);
    plane->Vup = n;
    // w counts along the unit normal: formula (0, 0, 2, 5) puts the origin at (0, 0, 5), not at
    // (0, 0, 10).
    plane->Origin = glm::normalize(n) * formula.w;
    plane->Hallar_Formula_del_plano();
}

void COMPS_Script::ChooseFinalExtension(LoadMode mode, KES::GUI_lib::InterfaceWindow* atStart) {
    auto bar = GUI_BAR_Script.lock();
    auto gui = GUI_CONTROLLER_Script.lock();
    auto windows = GUI_EXTENSION_Script.lock();
    if (!bar) return;
    bar->Set_ExtensionInterface(nullptr);
    // The browser returns only if it was open at the start and is narrower than half of a screen
    // wider than 600. On a width of 1000 a browser of 400 opens again, one of 500 does not.
    if (mode == LoadMode::ACTUALIZAR && gui && windows && gui->ScreenWidthCorrected > 600 &&
        atStart == &windows->IF_EXT_BROWSER &&
        windows->IF_EXT_BROWSER.TotalArea.width < gui->ScreenWidthCorrected / 2.0f) {
        platform::Log::message("TOOGLE_GUI_BROWSER ACTUALIZAR");
        bar->DESENFATIZE();
        bar->Set_ExtensionInterface(&windows->IF_EXT_BROWSER);
    }
}

platform::Routine COMPS_Script::ChooseFinalEasyInterface(AfterLoad action) {
    platform::Log::message(std::string(EL::AfterLoadName(action)));
    auto bar = GUI_BAR_Script.lock();
    auto gui = GUI_CONTROLLER_Script.lock();
    auto windows = GUI_EXTENSION_Script.lock();
    // While the login window is open the action is logged and otherwise dropped, so a finished
    // load does not push the login aside.
    if (bar && windows && bar->Get_ExtensionIF() != &windows->IF_EXT_LOGIN) {
        switch (action) {
        case AfterLoad::nothing:
            bar->DESENFATIZE();
            break;
        case AfterLoad::timeline:
            if (Stage().TIMELINE.KeyCount >= 2) bar->Set_EasyInterface(&windows->IF_EXT_TIMELINE_easy);
            break;
        case AfterLoad::table:
            if (gui) gui->SetCurrentStep(GUIStep::TableViewer);
            bar->Set_ExtensionInterface(&windows->IF_EXT_TABLEVIEWER);
            break;
        case AfterLoad::html:
            if (gui) gui->SetCurrentStep(GUIStep::dissection);
            bar->Set_EasyInterface(&windows->IF_EXT_HTML_easy);
            break;
        default:
            break;
        }
        bar->CheckVisibilities();
    }
    // Nothing above waits, so this statement alone makes the function a coroutine; without it the
    // body would have to build and return a Routine itself.
    co_return;
}
