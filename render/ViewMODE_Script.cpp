/*
 * Applies scene-wide render settings from the main camera's object. Load_Quality is the centre: it
 * stores the level, makes its preset current, then updates the shader detail, the lights, the
 * shadows and the objects' shaders. A view mode change first moves the selection into or out of
 * isolation, then loads the current quality again and refreshes the objects. The references come
 * from fetchReferences and may be empty, so they are tested before use. The mode and the in-play
 * list live in the shared stage, not here.
 */
#include "render/ViewMODE_Script.h"

#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/LOADER_Script.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_AJUSTES.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/ControlZoom.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/gfx/ShaderGlobals.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "render/AccionActual.h"
#include "render/Illumination_Script.h"
#include "render/RenderPacks.h"
#include "render/ShaderPack.h"

#include <algorithm>
#include <string>

namespace {

auto& Stage() {
    return KES::Pack::STAGEs().main;
}

// The walk ends at the first empty entry instead of skipping it, so visitors see just the objects
// before it.
template <class Visit> void ForEachInPlay(Visit visit) {
    for (const auto& od : Stage().GOs.InPlay.objs) {
        if (!od) return;
        visit(*od);
    }
}

void SetShadows(platform::Light* light, platform::LightShadows kind) {
    if (light) light->shadows = kind;
}

} // namespace

// Shared objects are looked up by name, and one that is not found leaves its references unset,
// without an error.
void ViewMODE_Script::fetchReferences() {
    auto& scene = platform::Scene::current();
    auto& self = sceneObject();
    MouseOrbit_Script = self.getComponent<MouseOrbit>();
    ControlZoom_Script = self.getComponent<ControlZoom>();
    AccionActual_Script = self.getComponent<AccionActual>();
    MainCamera = self.getComponent<platform::Camera>();
    if (auto arrays = scene.findShared("ARRAYS")) {
        LABELS_Script = arrays->getComponent<::LABELS_Script>();
        HISTOLOGYS_Script = arrays->getComponent("HISTOLOGYS_Script");
    }
    if (auto gui = scene.findShared("GUI")) {
        GUI_CONTROLLER_Script = gui->getComponent<GUI_CONTROLLER>();
        GUI_AJUSTES_Script = gui->getComponent<GUI_AJUSTES>();
    }
    if (auto rig = scene.findShared("Global Illumination"))
        Illumination_Script = rig->getComponent<::Illumination_Script>();
    if (auto loader = scene.findShared("LOADER")) LOADER_Script = loader->getComponent<::LOADER_Script>();
    if (auto luz = scene.findShared("LUZ")) LUZ = luz->getComponent<platform::Light>();
}

void ViewMODE_Script::onCreate() {
    fetchReferences();
    auto& q = KES::Pack::QUALITYs();
    q.Create_Qualitys(KES::Pack::SHADERs());
    // The level is clamped before it is used as an index into the preset table.
    q.Current_AQ_int = KES::GV_packs::QUALITYs::ClampLevel(q.Current_AQ_int);
    q.Current_AQ = q.ATLAS_Qualities[static_cast<std::size_t>(q.Current_AQ_int)];
    // The stored choices are applied by the start-up after the sign-in, which must still find
    // them absent on a first run.
}

// The loader keeps just the latest marker, so CheckStep tells how far a quality change got.
void ViewMODE_Script::mark(std::string_view step) {
    if (auto* loader = LOADER_Script.get()) loader->CheckStep = std::string(step);
}

void ViewMODE_Script::Load_Quality(int level) {
    auto& q = KES::Pack::QUALITYs();
    // Building the presets here on demand lets the call work even when the table has not been
    // filled yet.
    if (q.ATLAS_Qualities.empty()) q.Create_Qualitys(KES::Pack::SHADERs());
    // The console and the settings panel feed this: an index outside the table is clamped.
    level = KES::GV_packs::QUALITYs::ClampLevel(level);
    mark("SetQualityLevel... Step LQ (1)");
    auto& store = platform::SettingsStore::instance();
    store.setInt(kQualityKey, level);
    store.save();
    mark("SetQualityLevel... Step LQ (2)");
    q.Current_AQ_int = level;
    // The preset must be current before the steps below, because the shadow rules read Current_AQ
    // rather than a parameter.
    q.Current_AQ = q.ATLAS_Qualities[static_cast<std::size_t>(level)];
    if (auto* panel = GUI_AJUSTES_Script.get(); panel && panel->quality != static_cast<float>(level))
        panel->quality = static_cast<float>(level);
    mark("SetQualityLevel... Step LQ (3)");
    platform::ShaderGlobals::setMaximumLOD(q.Current_AQ.maximumLOD);
    if (auto* rig = Illumination_Script.get()) {
        rig->Refresh();
        rig->Toggle_Lights(q.Current_AQ.lights);
    }
    mark("SetQualityLevel... Step LQ (4) SHADOWS");
    Actualizar_SOMBRAS();
    mark("SetQualityLevel... Step LQ (4)SHADERS");
    Actualizar_SHADERS();
    mark("SetQualityLevel... Step LQ (5)");
}

// The rules run in order and the last one to set the shadow kind wins: object and vertex budgets,
// then the orthographic size, then the view mode.
void ViewMODE_Script::Actualizar_SOMBRAS() {
    const auto& P = KES::Pack::QUALITYs().Current_AQ;
    const auto& stage = KES::Pack::STAGEs().main;
    const float S = stage.CAMARA.CurrentOrthoSize;
    auto* luz = LUZ.get();
    mark("SetQualityLevel... Step LQ (4) SHADOWS 1");
    if (!luz) {
        // No main light: the reason goes to the progress marker and the log, and the rules go on.
        const char* reason = "SetQualityLevel... Step LQ (4) SHADOWS 1: no main light \"LUZ\"";
        mark(reason);
        platform::Log::warning(reason);
    } else if (luz->shadows != platform::LightShadows::None) {
        // The strength fades as the view widens: size 100 gives 0.5, while size 50 would give 1
        // and is capped at 0.7. A size of zero or less takes the cap and avoids the division.
        luz->shadowStrength = S > 0 ? std::min(50.0f / S, 0.7f) : 0.7f;
    }
    mark("SetQualityLevel... Step LQ (4) SHADOWS 2");
    mark("SetQualityLevel... Step LQ (4) SHADOWS 2a");
    // Exceeding either budget is enough to switch the shadows off; a count equal to its maximum
    // still passes.
    if (stage.GOs.InPlay.n_counter > P.shadows_objectMAX ||
        stage.GOs.InFrustrum.Vertices > P.shadows_vertexMAX) {
        SetShadows(luz, platform::LightShadows::None);
    } else {
        // At exactly the limit neither branch runs and the light keeps the kind it had, whether on
        // or off.
        const float limit = static_cast<float>(P.shadows_orthoMAX);
        if (S > limit)
            SetShadows(luz, platform::LightShadows::None);
        else if (S < limit)
            SetShadows(luz, P.shadows_type);
    }
    mark("SetQualityLevel... Step LQ (4) SHADOWS 3");
    // This test comes last because the size rule may just have switched the shadows on, and the
    // scan modes must end without them.
    const auto mode = stage.VIEW.VIEWMODE;
    if (mode == KES::ViewMODE::COLORTAC || mode == KES::ViewMODE::TAC)
        SetShadows(luz, platform::LightShadows::None);
}

void ViewMODE_Script::Actualizar_SHADERS() {
    ForEachInPlay([](KES::ObjDat& od) { od.AdBC.actualizar_backculling(); });
}

void ViewMODE_Script::Load_BackColor(int color_level) {
    BackColorLevel = color_level;
    auto& store = platform::SettingsStore::instance();
    store.setInt(kBackColorKey, color_level);
    store.save();
    auto& stage = Stage();
    stage.CAMARA.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    stage.CAMARA.fogColor = {0.04f, 0.04f, 0.04f, 0.0f};
    stage.VIEW.LABELSColor = {0.8f, 0.8f, 0.8f, 1.0f};
    // The camera clears opaque: a transparent clear would make every screen capture transparent.
    if (auto* camera = MainCamera.get())
        camera->backgroundColor = glm::vec4(glm::vec3(stage.CAMARA.backgroundColor), 1.0f);
}

void ViewMODE_Script::CHANGE_VIewMODE() {
    auto& mode = Stage().VIEW.VIEWMODE;
    // The mode is a reference into the stage, so its old value has to be copied before the switch
    // overwrites it.
    const int last = static_cast<int>(mode);
    switch (mode) {
    case KES::ViewMODE::NORMAL:
        mode = KES::ViewMODE::COLORTAC;
        break;
    case KES::ViewMODE::COLORTAC:
        mode = KES::ViewMODE::TAC;
        break;
    case KES::ViewMODE::TAC:
        mode = KES::ViewMODE::ISOLATION;
        break;
    case KES::ViewMODE::ISOLATION:
        mode = KES::ViewMODE::NORMAL;
        break;
    }
    Refrescar_ViewMODE(last);
}

void ViewMODE_Script::SETEAR_VIewMODE(int New_ViewMODE) {
    auto& mode = Stage().VIEW.VIEWMODE;
    const int last = static_cast<int>(mode);
    // Out-of-range numbers go to the nearest end: 5 becomes 2 and -3 becomes -1.
    mode = static_cast<KES::ViewMODE>(std::clamp(New_ViewMODE, -1, 2));
    Refrescar_ViewMODE(last);
}

// Entering isolation turns the selected objects into the isolated ones and empties the selection.
// Coming from mode -1 to a mode other than isolation does the reverse. With three objects
// selected, entering marks those three, clears the mark on the others and lowers n_selected by
// three; leaving gives the three back.
void ViewMODE_Script::Refrescar_ViewMODE(int last_VM) {
    auto& inPlay = Stage().GOs.InPlay;
    if (Stage().VIEW.VIEWMODE == KES::ViewMODE::ISOLATION) {
        ForEachInPlay([&](KES::ObjDat& od) {
            od.AdVM.Visible_AISLADO = od.AdH._selected;
            if (!od.AdH._selected) return;
            od.AdH._selected = false;
            --inPlay.n_selected;
        });
    } else if (last_VM == -1) {
        ForEachInPlay([&](KES::ObjDat& od) {
            if (!od.AdVM.Visible_AISLADO) return;
            od.AdVM.Visible_AISLADO = false;
            // An object that is already selected is not counted twice, which keeps n_selected in
            // step with the flags.
            if (!od.AdH._selected) ++inPlay.n_selected;
            od.AdH._selected = true;
        });
    }
    if (auto* accion = AccionActual_Script.get()) {
        accion->actualizar_seleccion = true;
        accion->enabled = true;
        accion->Acciones_Al_PARARSE();
    }
    // The shadow rules depend on the view mode, so the unchanged level is applied again; this also
    // writes it to the settings store again.
    Load_Quality(KES::Pack::QUALITYs().Current_AQ_int);
    // The mode, the back colours of the scan modes and the selection changes reach the materials.
    ForEachInPlay([](KES::ObjDat& od) { od.AdVM.Actualizar_ViewMODE(); });
}

void ViewMODE_Script::ToogleFullScreen(const platform::Resolution& SR) {
    if (platform::Display::fullScreen())
        platform::Display::setFullScreen(false);
    else
        platform::Display::setFullScreen(true, SR);
}

void ViewMODE_Script::ActivateAllRenderers() {
    ForEachInPlay([](KES::ObjDat& od) {
        // The object holds its renderer weakly, so one whose renderer is gone is passed over.
        if (auto renderer = od.renderer.lock()) renderer->enabled = true;
    });
}
