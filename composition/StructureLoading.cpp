// Loading the structure entries of a composition into the scene, and one structure by id.
#include "composition/AsignadorDeInformacion.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

using KES::ENVIRONMENT_lib::LoadMode;
using KES::ENVIRONMENT_lib::StructureEntry;
using KES::TASK_lib::TASK_ITEM;
using I = KES::ENLACER_lib::ATLAS_Instruction;

namespace {

// Gives a reference to the live lists of the main stage, so changes made through it take effect
// there.
KES::GV_packs::GOs& Lists() {
    return KES::Pack::STAGEs().main.GOs;
}

// Moves a structure from the inactive list back into play, or returns null if it is not there. The
// local pointer keeps the object alive between the two list changes, and the collider may already
// be gone.
std::shared_ptr<KES::ObjDat> Reactivate(const std::string& id) {
    auto& gos = Lists();
    auto OD = gos.Inactive.FindByVisualID(id);
    if (!OD) return nullptr;
    gos.InPlay.Add(OD);
    gos.Inactive.Remove(OD.get());
    if (auto collider = OD->collider.lock()) collider->enabled = true;
    OD->INACTIVE = false;
    return OD;
}

// A new scene object under "CUERPO" with its keeper, assigner and record (in the loading list).
std::shared_ptr<AsignadorDeInformacion> NewStructureObject(const std::string& id) {
    auto& scene = platform::Scene::current();
    auto object = scene.createObject(id, scene.find("CUERPO"));
    auto keeper = object->addComponent<KES::ATLAS_ObjDataKeeper>();
    auto A = object->addComponent<AsignadorDeInformacion>();
    // The assigner and the ObjDat share this one record, so both see the same id.
    A->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>(id);
    auto OD = std::make_shared<KES::ObjDat>();
    OD->informacion = A->informacion;
    OD->gameObject = object;
    OD->SOType = KES::SceneObjectType::model3D;
    // Assigner and keeper point to the same ObjDat. The update path of Cargar_Estructura reaches
    // the structure's state through the assigner.
    A->ObjDat = OD;
    keeper->ObjDat = OD;
    Lists().InLoading.Add(OD);
    return A;
}

// An entry without a placement leaves the object where it is.
void ApplyPlacement(platform::SceneObject& object, const StructureEntry& entry) {
    if (!entry.placement) return;
    const auto& p = *entry.placement;
    // A position of exactly zero is not applied; the object then keeps the one it has and only the
    // rotation is considered.
    if (p.position != glm::vec3(0.0f) && p.position != object.worldPosition())
        object.transform.position = p.position;
    if (p.rotation != object.transform.rotation) object.transform.rotation = p.rotation;
}

// Each cut is switched off first, so an entry without one also removes the cut from an earlier
// state. The values go to both the assigner and the ObjDat, because an update copies the
// assigner's values into the ObjDat again once its waits are over.
void ApplyCuts(AsignadorDeInformacion& A, KES::ObjDat& OD, const StructureEntry& entry) {
    A.PlanoActivo = false;
    OD.AdP.DesactivarCorte();
    if (entry.plane) {
        const auto& c = *entry.plane;
        A.RegidorDelPlano_NAME = c.name;
        A.FormulaDelPlano_SinOFFSET = c.plane;
        A.PlanoOFFSET = c.offset;
        // The side is what the entry says, also on an update in place.
        A.Positividad = c.positive;
        A.PlanoActivo = true;
        OD.AdP.RegidorDelPlano_NAME = c.name;
        OD.AdP.FormulaDelPlano_SinOFFSET = c.plane;
        OD.AdP.OFFSET = c.offset;
        OD.AdP.Positividad = c.positive;
        // Switched on after the name, formula, offset and side are in place.
        OD.AdP.Set_PlanoActivo(true);
    }
    A.BisturiActivo = false;
    OD.AdE.DesactivarCorte();
    if (entry.sphere) {
        const auto& c = *entry.sphere;
        A.RegidorDelBisturi_NAME = c.name;
        A.E1 = c.centre;
        A.Er = c.radius;
        A.EsfericoOFFSET = c.offset;
        A.BisturiActivo = true;
        OD.AdE.RegidorDelBisturi_NAME = c.name;
        OD.AdE.E1 = c.centre;
        OD.AdE.Er = c.radius;
        OD.AdE.OFFSET = c.offset;
        OD.AdE.Set_BisturiActivo(true);
    }
}

void ApplyMaterial(AsignadorDeInformacion& A, KES::ObjDat& OD, const StructureEntry& entry) {
    // The neutral grey for an entry without "OC", equal to the one the writer leaves out.
    A.OverlayColor = entry.overlay.value_or(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    OD.AdH.Set_OverlayColor(A.OverlayColor);
    // Kept in the assigner only. The ObjDat's own `_selected` is set at the end of an update.
    A.Selected = entry.selected;
    // Assigned even when empty, so a texture id from an earlier state is cleared.
    OD.AdH.MainTxt_2nd_ID = entry.mainTxt2nd;
    if (!entry.mainTxt2nd.empty()) platform::Log::warning("Propuesta MainTxt_2nd_ID   ");
    OD.AdH.BumpMap_2nd_ID = entry.bumpMap2nd;
    OD.AdH.AlphaTxt_2nd_ID = entry.alphaTxt2nd;
    OD.AdH._OpacityMode = entry.opacity;
    // Copies the pointers, not the shapes: the ObjDat and the entry share the same points.
    OD.AdH.colorshapes = entry.shapes;
    OD.AdT.active = false;
    OD.AdT.Set_visibility(true);
}

// Overwrites the cuts of a structure with those of the first one in play, so that both are cut
// alike.
void LendSharedCut(AsignadorDeInformacion& A, KES::ObjDat& OD) {
    const auto& first = Lists().InPlay.Get_objs()[0];
    // With nothing in play, or when the structure is itself the first, there is nothing to borrow
    // and it keeps the cuts from its entry.
    if (!first || first.get() == &OD) return;
    A.PlanoActivo = first->AdP.Get_PlanoActivo();
    A.FormulaDelPlano_SinOFFSET = first->AdP.FormulaDelPlano_SinOFFSET;
    A.PlanoOFFSET = first->AdP.OFFSET;
    OD.AdP.Set_PlanoActivo(A.PlanoActivo);
    OD.AdP.FormulaDelPlano_SinOFFSET = A.FormulaDelPlano_SinOFFSET;
    OD.AdP.OFFSET = A.PlanoOFFSET;
    OD.AdE.Set_BisturiActivo(first->AdE.Get_BisturiActivo());
    OD.AdE.E1 = first->AdE.E1;
    OD.AdE.Er = first->AdE.Er;
    OD.AdE.OFFSET = first->AdE.OFFSET;
}

} // namespace

// Decides from the mode, and from whether the structure is already known, if it is updated,
// created, removed or left alone. The loading itself runs in the routine started here, so the
// method returns without waiting for the structure.
void COMPS_Script::Cargar_Estructura_CHECK(const pugi::xml_node& NodeInf, LoadMode Modo, const std::string&,
                                           const TaskPtr& MT, int& e_en_carga) {
    auto read = KES::ENVIRONMENT_lib::ReadStructureEntry(NodeInf);
    if (!read) {
        platform::Log::error("Structure entry skipped: " + read.error);
        return;
    }
    auto entry = std::move(read.value);
    auto& gos = Lists();
    auto found = gos.InPlay.FindByVisualID(entry.id);
    bool reactivated = false;
    // Removal is excluded, otherwise an inactive structure would be brought back into play just to
    // be destroyed.
    if (!found && Modo != LoadMode::RESTAR) {
        found = Reactivate(entry.id);
        reactivated = found != nullptr;
    }
    auto objectOf = [](const std::shared_ptr<KES::ObjDat>& OD) {
        return platform::Ref<platform::SceneObject>(OD->gameObject.lock());
    };
    switch (Modo) {
    case LoadMode::ACTUALIZAR:
    case LoadMode::STATER:
        if (found) {
            startRoutine(Cargar_Estructura(std::move(entry), true, objectOf(found), Modo, MT));
        } else {
            // Counts new objects only; updates of existing ones do not raise the number.
            ++e_en_carga;
            startRoutine(Cargar_Estructura(std::move(entry), false, nullptr, Modo, MT));
        }
        break;
    case LoadMode::ANADIR:
        // Adding leaves a structure that was already in play untouched. One that has just been
        // reactivated still carries its old state, so it goes on to be updated from the entry.
        if (found && !reactivated) break;
        if (found) {
            startRoutine(Cargar_Estructura(std::move(entry), true, objectOf(found), Modo, MT));
        } else {
            ++e_en_carga;
            startRoutine(Cargar_Estructura(std::move(entry), false, nullptr, Modo, MT));
        }
        break;
    case LoadMode::RESTAR:
        if (found) {
            // Taken out of the lists before it is destroyed; `found` keeps the ObjDat alive in
            // between.
            gos.RemoveFromGOs(found.get());
            found->Destroy();
        }
        break;
    default:
        break;
    }
}

// Applies an entry to a new or an existing object. The parameters are taken by value because the
// routine outlives the call, and references could dangle after the first wait. `MT` must not be
// null.
platform::Routine COMPS_Script::Cargar_Estructura(StructureEntry entry, bool solo_actualizar,
                                                  platform::Ref<platform::SceneObject> estructura,
                                                  LoadMode Modo, TaskPtr MT) {
    // Added before anything can fail, so that a lost object shows up in the task. The error paths
    // set the message first and then mark the item ready.
    auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>(entry.id, entry.id));
    std::shared_ptr<AsignadorDeInformacion> A;
    if (solo_actualizar) {
        auto object = estructura.lock();
        if (!object || !(A = object->getComponent<AsignadorDeInformacion>()) || !A->ObjDat) {
            TI->error = true;
            TI->server_msg = "The object of " + entry.id + " is gone";
            TI->Set_ITEM_Ready();
            co_return;
        }
        object->name = entry.id;
        if (auto keeper = object->getComponent<KES::ATLAS_ObjDataKeeper>()) keeper->ObjDat = A->ObjDat;
    } else {
        A = NewStructureObject(entry.id);
    }
    auto OD = A->ObjDat;
    if (auto object = OD->gameObject.lock()) ApplyPlacement(*object, entry);
    ApplyCuts(*A, *OD, entry);
    ApplyMaterial(*A, *OD, entry);
    // Has to follow ApplyCuts, which would otherwise replace the borrowed cut with the entry's
    // own. Only structures being added take part.
    if (MismoCORTEparaTODAS && Modo == LoadMode::ANADIR) LendSharedCut(*A, *OD);
    OD->DESTRUIBLE = false;
    // For a new object the routine ends here: the request receives the task item and the ObjDat,
    // and the item is not marked ready in this method. The rest concerns updates only.
    if (!solo_actualizar) {
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(TI, entry.id, KES::ENLACER_lib::Recipiente(OD),
                                                          I::DownloadESTRUCTURE);
        co_return;
    }
    // The strong pointers are dropped before the waits, so this routine does not keep a structure
    // alive that is removed meanwhile. After each wait the weak pointer has to be locked and
    // checked again.
    std::weak_ptr<KES::ObjDat> weak = OD;
    A.reset();
    OD.reset();
    while (!ReadyToDownloadMeshes)
        co_await platform::wait::EndOfFrame{};
    if (auto od = weak.lock(); od && od->gameObject) {
        auto root = TI->rootTASK.lock();
        const std::pair<const std::string*, const char*> seconds[] = {
            {&od->AdH.MainTxt_2nd_ID, "MainTxt_2nd"},
            {&od->AdH.BumpMap_2nd_ID, "BumpMap_2nd"},
            {&od->AdH.AlphaTxt_2nd_ID, "AlphaTxt_2nd"}};
        for (const auto& [texture, slot] : seconds) {
            // Slots without an id are skipped, and no texture is requested when the root task is
            // gone.
            if (texture->empty() || !root) continue;
            // The item's name carries the root's current Count: texture "T1" at count 7 becomes
            // "T1_7".
            auto item = root->Add_ITEM(std::make_shared<TASK_ITEM>(
                *texture + "_" + std::to_string(static_cast<int>(root->Count)), *texture));
            // The target is given as names (kind, structure id and slot), not as a pointer to the
            // ObjDat.
            KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
                item, *texture,
                KES::ENLACER_lib::Recipiente(std::vector<std::string>{"ESTRUCTURE", entry.id, slot}),
                I::DownloadTEXTURE);
        }
    }
    while (!ReadyToLoadMeshes)
        co_await platform::wait::EndOfFrame{};
    auto od = weak.lock();
    auto object = od ? od->gameObject.lock() : nullptr;
    auto assigner = object ? object->getComponent<AsignadorDeInformacion>() : nullptr;
    // Covers every way the structure may have vanished during the waits: the ObjDat, its scene
    // object or the assigner.
    if (!assigner) {
        TI->error = true;
        TI->server_msg = "The object of " + entry.id + " went away while it loaded";
        TI->Set_ITEM_Ready();
        co_return;
    }
    // The cut values come from the assigner, which has held them since before the waits. Each
    // script is activated only after its values are set.
    od->AdP.RegidorDelPlano = RegidorDelPlano;
    od->AdP.FormulaDelPlano_SinOFFSET = assigner->FormulaDelPlano_SinOFFSET;
    od->AdP.OFFSET = assigner->PlanoOFFSET;
    od->AdP.Set_PlanoActivo(assigner->PlanoActivo);
    od->AdP.ACTIVAR_SCRIPT(true, true);
    od->AdE.RegidorDelBisturi = RegidorDelBisturi;
    od->AdE.E1 = assigner->E1;
    od->AdE.Er = assigner->Er;
    od->AdE.OFFSET = assigner->EsfericoOFFSET;
    od->AdE.Set_BisturiActivo(assigner->BisturiActivo);
    od->AdE.ACTIVAR_SCRIPT();
    od->AdVSB.Calcular_Punto_mas_cercano();
    od->AdBC.Reset();
    od->AdH._selected = assigner->Selected;
    // Stays last, so the item counts as ready only once cuts and selection are applied.
    TI->Set_ITEM_Ready();
}

// Loads one structure by id with neutral material and no cuts. An empty id does nothing, and
// without a task a new one is created, with a random number in its name to tell repeated loads of
// one id apart.
platform::Routine COMPS_Script::Cargar_Estructura_MANUALMENTE(std::string ATLAS_Estructure_ID, TaskPtr MT) {
    if (ATLAS_Estructure_ID.empty()) co_return;
    if (!MT)
        MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
            "LOADINGESTRUCTURE_" + ATLAS_Estructure_ID + "_" + std::to_string(platform::Random::value())));
    if (!MT) co_return;
    auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>(ATLAS_Estructure_ID, ATLAS_Estructure_ID));
    auto A = NewStructureObject(ATLAS_Estructure_ID);
    auto OD = A->ObjDat;
    OD->AdP.RegidorDelPlano_NAME = "PLANO1";
    OD->AdP.DesactivarCorte();
    OD->AdE.RegidorDelBisturi_NAME = "BISTURI1";
    OD->AdE.DesactivarCorte();
    OD->AdH.Set_OverlayColor({0.5f, 0.5f, 0.5f, 1.0f});
    A->OverlayColor = {0.5f, 0.5f, 0.5f, 1.0f};
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        TI, ATLAS_Estructure_ID, KES::ENLACER_lib::Recipiente(OD), I::DownloadESTRUCTURE);
    // Released before the wait, so that the routine does not hold on to the new structure.
    A.reset();
    OD.reset();
    // Waits until the first slot of the loading list is empty, so it also waits for other
    // structures still listed there, not just for this one.
    while (Lists().InLoading.Get_objs()[0])
        co_await platform::wait::EndOfFrame{};
}
