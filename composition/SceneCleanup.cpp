// Emptying the scene, the mark and sweep of replacing loads, the repair of the in-play list, the
// finalisation of a load and the copy of the scene for the undo history.
#include "annotation/LABELS_Script.h"
#include "composition/COMPS_Script.h"
#include "composition/EnvironmentCreation.h"
#include "composition/EnvironmentReading.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/MEM_lib.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/XML_lib.h"
#include "interaction/GUI_TOOLS.h"
#include "net/CacheIndex.h"
#include "net/ResourceInf.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "render/AccionActual.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/ViewMODE_Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

KES::ATLAS_Stage& Stage() {
    return KES::Pack::STAGEs().main;
}

// Destroys the first entry until the list is empty; an entry that a destruction does not take
// off the list is dropped from it, so the loop always ends.
void DestroyEach(KES::GV_packs::ObjDatArray& list) {
    auto& objs = list.Get_objs();
    while (!objs.empty() && objs[0]) {
        // This shared_ptr keeps the object alive while Destroy may take it off the list.
        auto OD = objs[0];
        OD->Destroy();
        if (!objs.empty() && objs[0] == OD) list.Remove(OD.get());
        if (!objs.empty() && objs[0] == OD) objs[0] = nullptr;
    }
}

std::string IdOf(const std::shared_ptr<KES::ObjDat>& OD) {
    // Objects without informacion share the empty id and so compare as equal ids in FixEnviroment.
    return OD && OD->informacion ? OD->informacion->ID() : "";
}

std::string Folded(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void EvaluateAll(const platform::Ref<AccionActual>& accion, int frame) {
    auto a = accion.lock();
    for (const auto& OD : Stage().GOs.InPlay.Get_objs()) {
        if (!OD) break;
        // The frame is stamped even when the script is gone; only the scope check is then left
        // out.
        OD->LastFrameScoped = static_cast<float>(frame);
        if (a) a->Check_SCOPE_Sub(OD.get());
    }
}

// Some structure, in list order, is shown and in the view.
bool AnyInView(const std::vector<std::shared_ptr<KES::ObjDat>>& objs) {
    for (const auto& OD : objs) {
        if (!OD) break;
        if (OD->AdVM.isVisible && OD->AdVSB.IsInFrustrum) return true;
    }
    return false;
}

} // namespace

void COMPS_Script::Clean_Environment() {
    auto& stage = Stage();
    stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
    stage.anticopy = false;
    DestroyAllSceneObjects();
    stage.TIMELINE.timekeys.clear();
    stage.TIMELINE.KeyCount = 0;
    stage.LABELs = KES::GV_packs::LABELs();
}

// The objects are destroyed before the lists are replaced: assigning fresh GOs alone would drop
// the references without calling Destroy.
void COMPS_Script::DestroyAllSceneObjects() {
    auto& gos = Stage().GOs;
    DestroyEach(gos.InPlay);
    DestroyEach(gos.InLoading);
    gos = KES::GV_packs::GOs();
}

// The mark: the in-play structures become removable. Whatever should survive must have DESTRUIBLE
// cleared before PASO2 runs, which destroys those still set.
void COMPS_Script::Eliminar_Estructuras_Sobrantes_PASO1() {
    for (const auto& OD : Stage().GOs.InPlay.Get_objs()) {
        if (!OD) break;
        OD->DESTRUIBLE = true;
    }
}

void COMPS_Script::Eliminar_Estructuras_Sobrantes_PASO2() {
    auto& list = Stage().GOs.InPlay;
    auto& objs = list.Get_objs();
    // slot moves on only past a survivor, or past an entry that neither Destroy nor Remove took
    // away. For {A, B, C} with A marked, C moves into slot 0 and is tested next.
    for (std::size_t slot = 0; slot < objs.size() && objs[slot];) {
        auto OD = objs[slot];
        if (!OD->DESTRUIBLE) {
            ++slot;
            continue;
        }
        OD->Destroy();
        // The list's last entry moved into this slot; look at it again. An entry that stayed
        // is taken off so that the sweep ends.
        if (slot < objs.size() && objs[slot] == OD) list.Remove(OD.get());
        if (slot < objs.size() && objs[slot] == OD) ++slot;
    }
}

void COMPS_Script::FixEnviroment() {
    auto& stage = Stage();
    if (stage.StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer) return;
    auto& list = stage.GOs.InPlay;
    auto& objs = list.Get_objs();
    // Only the entries before the first null are sorted, so the empty tail stays behind them.
    const auto end = std::find(objs.begin(), objs.end(), nullptr);
    // Descending, in one fixed order on every machine: case folded, then ordinal.
    std::stable_sort(objs.begin(), end, [](const auto& a, const auto& b) {
        // Ids "Bone2", "bone1", "bone2" come out as "bone2", "Bone2", "bone1".
        const std::string ia = IdOf(a), ib = IdOf(b);
        const std::string fa = Folded(ia), fb = Folded(ib);
        return fa != fb ? fa > fb : ia > ib;
    });
    // Equal ids now stand side by side, so a look at the predecessor finds them; the stable sort
    // keeps the one that came first. The compare is case-sensitive: "bone2" and "Bone2" both stay.
    // Duplicates are gathered first because Remove changes the list being walked.
    std::vector<std::shared_ptr<KES::ObjDat>> duplicates;
    for (auto it = objs.begin(); it != end; ++it)
        if (it != objs.begin() && IdOf(*it) == IdOf(*(it - 1))) duplicates.push_back(*it);
    for (const auto& OD : duplicates) {
        platform::Log::error("Fix  " + IdOf(OD));
        // A duplicate left in the scene would be drawn and picked but in no list: destroy it.
        list.Remove(OD.get());
        OD->Destroy();
    }
    list.RefreshCounters();
}

platform::Routine COMPS_Script::Finalize_Load_Composition() {
    co_await platform::wait::EndOfFrame{};
    auto& launch = KES::Pack::LAUNCH();
    // Both evaluations below use this one frame number, though frames pass between them.
    launch.LastFrameScopable = static_cast<int>(platform::FrameClock::frameCount());
    const auto& objs = Stage().GOs.InPlay.Get_objs();
    for (const auto& OD : objs) {
        if (!OD) break;
        if (auto renderer = OD->renderer.lock()) renderer->enabled = true;
    }
    EvaluateAll(AccionActual_Script, launch.LastFrameScopable);
    // The waits let frames run after the scope check before AnyInView reads the visibility and
    // frustum flags.
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    auto labels = LABELS.lock();
    // An empty scene is not framed. Otherwise two frames pass after the framing before the
    // structures are evaluated again.
    if (!objs.empty() && objs[0] && !AnyInView(objs)) {
        platform::Log::message("Finalize_Load_Composition: nothing in view; framing the structures");
        if (auto tools = GUI_TOOLS_Script.lock()) tools->FRAME();
        co_await platform::wait::EndOfFrame{};
        co_await platform::wait::EndOfFrame{};
        EvaluateAll(AccionActual_Script, launch.LastFrameScopable);
    }
    if (labels) labels->Comprobar_visibilidad_del_labels(false);
    co_await platform::wait::EndOfFrame{};
    co_await platform::wait::EndOfFrame{};
    if (auto histologies = HISTOLOGYS.lock()) histologies->Aplicar_Todas_Las_Histologias();
    // Without a main camera or its ViewMODE_Script the refresh is skipped.
    auto* camera = platform::Camera::main();
    if (auto viewMode = camera ? camera->sceneObject().getComponent<ViewMODE_Script>() : nullptr)
        viewMode->Refrescar_ViewMODE(0);
    // Only a load that draws a value under 0.2 frees memory.
    if (platform::Random::value() < 0.2f) {
        platform::Log::message("Liberando RAM");
        KES::MEM_lib::FreeGC_and_Assets();
    }
}

// The share of ESTRUCTURES entries whose id is in the registry or the cache, as a fraction: 3 of 4
// give 0.75 and log 75%. An id listed twice counts twice.
float COMPS_Script::CheckPercentOfEstructures(const pugi::xml_document& doc) const {
    const auto section = KES::ENVIRONMENT_lib::SectionsOf(doc).child("ESTRUCTURES");
    int entries = 0, available = 0;
    const auto& registry = KES::Pack::RESOURCES().Resources_ARRAY;
    for (const auto& entry : section.children()) {
        if (entry.type() != pugi::node_element) continue;
        ++entries;
        const std::string id = entry.child("AE_ID").text().get();
        if (registry.Find(id) || KES::CACHE_lib::IsOnCache(KES::ENLACER_lib::ResourceInf(id))) ++available;
    }
    // No section or no entries means nothing to fetch, which counts as fully available and avoids
    // a division by zero.
    if (entries == 0) return 1;
    const float share = static_cast<float>(available) / static_cast<float>(entries);
    platform::Log::message(
        "Percent " + KES::NumberText::Integer(static_cast<int64_t>(std::nearbyint(share * 100.0f))) + "%");
    return share;
}
