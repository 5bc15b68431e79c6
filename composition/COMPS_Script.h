#pragma once
// The composition loader (on "ARRAYS"): turns a composition document into the current scene in
// one of the load modes, with the structure entries, the two gates that hold back downloads and
// mesh building, the clean-up of the scene and the undo recording.
#include "composition/EnvironmentTypes.h"
#include "composition/StructureEntry.h"
#include "core/MultiTASK.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

class AccionActual;
class GUI_TIMELINE;
class GUI_TOOLS;
class PosicionDelPlano;
class HISTOLOGYS_Script;
class LABELS_Script;
class MouseOrbit;
class TEST_Script;
class GUI_BAR;
class GUI_CONTROLLER;
class GUI_EXTENSION;
class STATER_Script;
namespace KES::GUI_lib {
struct InterfaceWindow;
}
namespace KES::ENVIRONMENT_lib {
class ATLAS_Environment;
}

class COMPS_Script final : public platform::Component {
  public:
    using LoadMode = KES::ENVIRONMENT_lib::LoadMode;
    using AfterLoad = KES::ENVIRONMENT_lib::AfterLoad;
    using Document = std::shared_ptr<pugi::xml_document>;
    using TaskPtr = std::shared_ptr<KES::TASK_lib::MultiTASK>;

    platform::Ref<AccionActual> AccionActual_Script;
    platform::Ref<GUI_CONTROLLER> GUI_CONTROLLER_Script;
    platform::Ref<GUI_BAR> GUI_BAR_Script;
    platform::Ref<GUI_EXTENSION> GUI_EXTENSION_Script;
    platform::Ref<STATER_Script> STATER;
    platform::Ref<HISTOLOGYS_Script> HISTOLOGYS;
    platform::Ref<LABELS_Script> LABELS;
    platform::Ref<GUI_TOOLS> GUI_TOOLS_Script;
    platform::Ref<GUI_TIMELINE> GUI_TIMELINE_Script;
    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<TEST_Script> TEST;
    platform::Ref<platform::SceneObject> RegidorDelPlano;
    platform::Ref<platform::SceneObject> RegidorDelBisturi;

    bool MismoCORTEparaTODAS = false;
    bool ReadyToDownloadMeshes = false;
    bool ReadyToLoadMeshes = false;
    // A timeline of more than two keys plays after the load (not when the load restores a state).
    bool PlayAfterLoad = false;

    void onCreate() override;

    // The load routine; the caller starts it on its own component. A load started while one
    // runs waits for it; of several waiting, only the newest runs. Each call logs what it was
    // handed: "Composition load asked for: " + the composition id (or "no document") + its mode,
    // params and after-load action.
    platform::Routine Cargar_Environment(Document doc, LoadMode mode, std::string Params,
                                         AfterLoad afterLoad);
    bool Loading() const { return loading_; }
    // How many loads were asked for so far; routines of one load end when this moves on.
    int LoadsAskedFor() const { return lastTicket_; }

    void ChooseFinalExtension(LoadMode mode, KES::GUI_lib::InterfaceWindow* atStart);
    platform::Routine ChooseFinalEasyInterface(AfterLoad action);

    // Matches one entry with the scene by mode and starts, skips or removes (entries without
    // "AE_ID" are skipped with an error log).
    void Cargar_Estructura_CHECK(const pugi::xml_node& NodeInf, LoadMode Modo, const std::string& Params,
                                 const TaskPtr& MT, int& e_en_carga);
    platform::Routine Cargar_Estructura(KES::ENVIRONMENT_lib::StructureEntry entry, bool solo_actualizar,
                                        platform::Ref<platform::SceneObject> estructura, LoadMode Modo,
                                        TaskPtr MT);
    // Creates and loads one structure object for a bare id. With `MT` the object's items join
    // that task (replacements during a load); else it gets a task of its own.
    platform::Routine Cargar_Estructura_MANUALMENTE(std::string ATLAS_Estructure_ID, TaskPtr MT = nullptr);

    void Clean_Environment();
    void DestroyAllSceneObjects();
    void Eliminar_Estructuras_Sobrantes_PASO1();
    void Eliminar_Estructuras_Sobrantes_PASO2();
    void FixEnviroment();
    platform::Routine Finalize_Load_Composition();
    // The share (0..1) of the document's structures held by the registry or the local cache.
    float CheckPercentOfEstructures(const pugi::xml_document& doc) const;

    // The sections of a document that do not describe structures.
    // One load-task item per preset entry ("HIST#" + tissue + "#0"), each preset asked for.
    void Extract_HISTOLOGYS(const pugi::xml_document& doc, const TaskPtr& MT);
    // "CamaraTarget/Posicion"; none when absent or unreadable.
    std::optional<glm::vec3> Extract_CameraTarget_FromDoc(const pugi::xml_document& doc) const;
    void SetCameraTarget_FromDoc(const pugi::xml_document& doc);
    // The orbit angles (no glide) and the orthographic size.
    void SetCamera_FromDoc(const pugi::xml_document& doc);
    // The timeline keys of the document (at most the 20 slots of the table).
    void SetTimeline_FromDoc(const pugi::xml_document& doc, const std::string& Params);
    // The labels section: one load-task item per label, each label anchored on its structure
    // in play, else loading, else none.
    void SetPagLabels(const pugi::xml_document& doc, const TaskPtr& MT, bool GenerarEtiqueta);
    void Load_PRE_Test(const pugi::xml_document& doc);
    platform::Routine Load_FINAL_Test(Document doc);
    // The current scene as a composition document of its own kind (or of `kind`), the one the
    // load reads back to the same scene. Written at once: its callers (the undo history, the
    // browser) use the document straight away. Every save gets a new composition id.
    std::shared_ptr<pugi::xml_document> CopiarStageToDoc(KES::ENVIRONMENT_lib::ATLAS_StageTypes kind) const;
    std::string CopiarStageToDoc() const;
    // A table composition shows the GUI's table picture as its preview; others keep theirs.
    static void CheckComp_ICON(KES::ENVIRONMENT_lib::ATLAS_Environment& AE);
    // Asks for the structures, presets and picture of a composition (sections under the root)
    // and ends once all have arrived; nothing is built.
    platform::Routine Download_Composition_HIDDEN(Document doc);

    // Ids replaced during the current load, so that a replacement leading back is cut.
    std::set<std::string> ReplacedInThisLoad;

  private:
    // The phases of the load routine, awaited in this order.
    struct LoadRun;
    platform::Routine OpenLoad(std::shared_ptr<LoadRun> run);
    // Sets the run's task; none when the task registry is full.
    platform::Routine ReadHeader(std::shared_ptr<LoadRun> run);
    void ApplyIdentity(const LoadRun& run);
    platform::Routine LoadPage(std::shared_ptr<LoadRun> run);
    platform::Routine PrepareScene(std::shared_ptr<LoadRun> run);
    platform::Routine LoadStructures(std::shared_ptr<LoadRun> run);
    platform::Routine CompleteScene(std::shared_ptr<LoadRun> run);
    platform::Routine ChooseInterfaceAfterLoad(std::shared_ptr<LoadRun> run);
    void FinishLoad(const LoadRun& run);

    // The cut plane's frame on "PLANO1", rebuilt after a load from the shared cut.
    void rebuildCutPlaneFrame();
    PosicionDelPlano* CutPlane() const;
    void refuse(const std::string& why);
    bool loading_ = false;
    int lastTicket_ = 0;
};
