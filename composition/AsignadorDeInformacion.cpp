/*
 * Builds the drawable side of a structure from its stored settings, then asks for its names, mesh
 * and textures. Cargar_Funciones_Basicas drives this: it runs SetUp at once, waits until
 * COMPS_Script allows mesh downloads, and then adds one task item per request to the MultiTASK it
 * was given. During the wait it holds the component and COMPS_Script only weakly, so either may go
 * away. A structure without a mesh id is taken out of the stage and destroyed instead of being
 * downloaded.
 */
#include "composition/AsignadorDeInformacion.h"

#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/NumberedTranslations.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/Scene.h"
#include "render/ShaderPack.h"

namespace {

using KES::TASK_lib::TASK_ITEM;
using I = KES::ENLACER_lib::ATLAS_Instruction;

// Reuses a component the object already has, so running the setup again does not add a second
// renderer or mesh filter.
template <class T> std::shared_ptr<T> Ensure(platform::SceneObject& object) {
    if (auto c = object.getComponent<T>()) return c;
    return object.addComponent<T>();
}

// Needs A.informacion to be set, which the caller checks. Settings go in first, then renderer and
// material, and the parts are switched on at the end.
void SetUp(AsignadorDeInformacion& A, KES::ObjDat& OD, platform::SceneObject& object) {
    auto& scene = platform::Scene::current();
    auto renderer = Ensure<platform::Renderer>(object);
    auto filter = Ensure<platform::MeshFilter>(object);
    OD.AdVSB.mesh_ID = A.informacion->mesh_ID;
    OD.AdE.RegidorDelBisturi = scene.findShared("BISTURI1");
    OD.AdE.Set_BisturiActivo(A.BisturiActivo);
    OD.AdE.E1 = A.E1;
    OD.AdE.Er = A.Er;
    OD.AdE.OFFSET = A.EsfericoOFFSET;
    OD.AdP.RegidorDelPlano = scene.findShared("PLANO1");
    OD.AdP.Set_PlanoActivo(A.PlanoActivo);
    OD.AdP.FormulaDelPlano_SinOFFSET = A.FormulaDelPlano_SinOFFSET;
    OD.AdP.OFFSET = A.PlanoOFFSET;
    OD.AdP.Positividad = A.Positividad;
    // These two calls come after the plane's formula, offset and sign have been stored, so they
    // work from the new values.
    OD.AdP.Calcular_FormulaDelPlano();
    OD.AdP.Actualizar_Vperpendicular_y_PuntoGuia();
    OD.AdH.Tejido = A.informacion->histology;
    OD.AdH.Set_OverlayColor(A.OverlayColor);
    OD.AdH._selected = A.Selected;
    OD.renderer = std::static_pointer_cast<platform::Component>(renderer);
    // Each structure gets a material of its own, so its random collage colour does not touch any
    // other structure.
    auto material = std::make_shared<platform::Material>(KES::Pack::SHADERs().shader_MS_Surf_CullBack);
    const float r = platform::Random::value(), g = platform::Random::value(), b = platform::Random::value();
    material->setColor("_CollageColor", {r, g, b, 1.0f});
    renderer->setMaterial(material);
    OD.meshFilter = filter;
    OD.material = material;
    // Switched on last, when the settings, renderer, mesh filter and material are all in place.
    OD.AdP.ACTIVAR_SCRIPT(true, true);
    OD.AdE.ACTIVAR_SCRIPT();
    OD.AdH.ACTIVAR_SCRIPT();
}

// The item is added to MT before the resource is asked for, so the request has an item to report
// to from the start.
void Request(const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT, const std::string& taskId,
             const std::string& itemId, KES::ENLACER_lib::Recipiente receiver, I instruction) {
    auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>(taskId, itemId));
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(TI, itemId, std::move(receiver), instruction);
}

// Asks for up to three textures. For each kind, a second texture named in AdH wins over the
// record's own; when both ids are empty, nothing is asked for.
void RequestTextures(const KES::ObjDat& OD, const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT) {
    const auto& info = *OD.informacion;
    const std::string id = info.ID();
    // Holds references to the ids in OD and its record, so it must not outlive this call.
    struct Choice {
        const std::string& second;
        const char* secondMiddle;
        const char* secondSlot;
        const std::string& own;
        const char* ownMiddle;
        const char* ownSlot;
    };
    const Choice choices[] = {
        {OD.AdH.MainTxt_2nd_ID, "_MainTxt_2nd_", "MainTxt_2nd", info.MainTxt_ID, "_MainTxt_", "MainTxt"},
        {OD.AdH.BumpMap_2nd_ID, "_BumpMap_2nd_", "BumpMap_2nd", info.BumpMap_ID, "_BumpMap_", "BumpMap"},
        {OD.AdH.AlphaTxt_2nd_ID, "_Alpha_", "AlphaTxt_2nd", info.AlphaTxt_ID, "_Alpha_", "AlphaTxt"},
    };
    for (const auto& c : choices) {
        const bool second = !c.second.empty();
        const std::string& texture = second ? c.second : c.own;
        if (texture.empty()) continue;
        if (second && std::string(c.secondSlot) == "MainTxt_2nd")
            platform::Log::warning("Buscando ObjDat.AdH.MainTxt_2nd_ID   " + texture);
        // For structure "s", its own main texture "x_a" and a count of 7, this gives
        // "s_MainTxt_x_a_7"; a second texture "x_b" gives "s_MainTxt_2nd_x_b_7".
        const std::string taskId = id + (second ? c.secondMiddle : c.ownMiddle) + texture + "_" +
                                   std::to_string(KES::Pack::TASKS().subTASKcount);
        // The receiver is a path of names ending in the slot to fill, not a pointer to the object
        // as for the mesh.
        Request(MT, taskId, texture,
                KES::ENLACER_lib::Recipiente(
                    std::vector<std::string>{"ESTRUCTURE", id, second ? c.secondSlot : c.ownSlot}),
                I::DownloadTEXTURE);
    }
}

// The shown and the Latin name, each through a task item named by the item count before it.
void RequestNames(const std::shared_ptr<KES::ESTRUCTURES_lib::ATLAS_Estructure>& info,
                  const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT) {
    for (auto* name : {&info->nameTRANSLATED, &info->nameLATIN}) {
        auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>(std::to_string(static_cast<int>(MT->Count))));
        // Points at the name inside the record but shares ownership of the whole record, so the
        // record stays alive for as long as a receiver holds this pointer.
        const std::shared_ptr<KES::TRANS_lib::TransHelper> text(info, name);
        KES::TRANS_lib::parseTRANSLATION_init(TI, text->TransMsg, KES::ENLACER_lib::Recipiente(text));
    }
}

} // namespace

// Static and given a weak pointer, so a running routine does not keep its own component alive.
platform::Routine
AsignadorDeInformacion::Cargar_Funciones_Basicas(std::weak_ptr<AsignadorDeInformacion> self,
                                                 std::shared_ptr<KES::TASK_lib::MultiTASK> MT) {
    {
        // The enclosing block drops these shared pointers before the wait; held across it, they
        // would keep the component and its object from going away.
        auto A = self.lock();
        if (!A || !A->ObjDat || !A->informacion || !MT) co_return;
        auto object = A->ObjDat->gameObject.lock();
        if (!object) co_return;
        SetUp(*A, *A->ObjDat, *object);
    }
    auto comps = platform::Scene::current().findComponent<COMPS_Script>();
    std::weak_ptr<COMPS_Script> weakComps = comps;
    comps.reset();
    // The strong pointer is released before each wait and taken anew afterwards. The loop ends
    // when meshes may be downloaded and also when COMPS_Script is absent or goes away; the
    // requests then go ahead.
    for (auto c = weakComps.lock(); c && !c->ReadyToDownloadMeshes; c = weakComps.lock()) {
        c.reset();
        co_await platform::wait::EndOfFrame{};
    }
    // Frames may have passed since SetUp, so the component and its keeper have to be checked
    // again.
    auto A = self.lock();
    if (!A || !A->ObjDat) {
        platform::Log::warning(
            "Structure builder: the object went away before its downloads; nothing asked for");
        co_return;
    }
    // No wait follows, so holding the keeper strongly from here on is brief. It also keeps the
    // keeper valid while it is being removed from the stage below.
    auto OD = A->ObjDat;
    const std::string id = OD->informacion->ID();
    // Asked for before the mesh check, so the names are requested even for a structure that is
    // about to be removed.
    RequestNames(OD->informacion, MT);
    if (OD->informacion->mesh_ID.empty()) {
        platform::Log::error("ESTRUCTURA SIN MALLAAAAAAAA" + id);
        KES::Pack::STAGEs().main.GOs.RemoveFromGOs(OD.get());
        OD->Destroy();
        co_return;
    }
    const std::string& mesh = OD->informacion->mesh_ID;
    Request(MT, id + "_mesh_" + mesh + "_" + std::to_string(KES::Pack::TASKS().subTASKcount), mesh,
            KES::ENLACER_lib::Recipiente(OD), I::DownloadMESH);
    RequestTextures(*OD, MT);
}
