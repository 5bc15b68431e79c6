// The structure receiver: the record's values go into the waiting scene record, whose builder
// then runs; a record that names replacements loads those instead.
#include "composition/AsignadorDeInformacion.h"
#include "composition/AtlasEstructure.h"
#include "composition/COMPS_Script.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/TransLocales.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace {

using KES::ESTRUCTURES_lib::ATLAS_Estructure;

// The error flag and text are set before the item is signalled ready, so whoever reacts to the
// signal already finds the reason. An item that was ready before still takes the error but is not
// signalled twice.
void Fail(const TRANSFORMER_Script::TaskPtr& TI, const std::string& why) {
    if (!TI) return;
    TI->error = true;
    TI->server_msg = why;
    if (!TI->ready) TI->Set_ITEM_Ready();
}

void Ready(const TRANSFORMER_Script::TaskPtr& TI) {
    if (TI && !TI->ready) TI->Set_ITEM_Ready();
}

// Fills the waiting record in place instead of swapping the pointer, so the scene record and its
// assigner go on sharing one object. A field not listed here keeps the value it had in the waiting
// record.
void CopyInto(ATLAS_Estructure& info, const ATLAS_Estructure& AE) {
    info.histology = AE.histology;
    info.mesh_ID = AE.mesh_ID;
    info.invertir_simetria = AE.invertir_simetria;
    info.CastShadows = AE.CastShadows;
    info.MainTxt_ID = AE.MainTxt_ID;
    info.BumpMap_ID = AE.BumpMap_ID;
    info.AlphaTxt_ID = AE.AlphaTxt_ID;
    info.RelatedUrl = AE.RelatedUrl;
    info.FocusLevel = AE.FocusLevel;
    info.Translation_ID = AE.Translation_ID;
    info.nameTRANSLATED.SetAllMsg(AE.Translation_ID);
    // The Latin message too, whether or not that language is on.
    info.nameTRANSLATED.SetMsg(KES::TRANS_lib::GetLocale("LA"), AE.Translation_ID);
    info.nameLATIN.SetAllMsg(AE.Translation_ID);
    // When neither message above left a text to show, the record's own id stands in for the name.
    if (info.nameTRANSLATED.TransMsg.empty()) info.nameTRANSLATED.SetAllMsg(AE.ID());
}

// Starts the replacements; empty ids and ids that lead back to one replaced in this load are cut.
void Replace(COMPS_Script& comps, const ATLAS_Estructure& AE, const TRANSFORMER_Script::TaskPtr& TI) {
    // Inserted before the loop so that a record naming itself is cut too. If A names B and B names
    // A, A is noted and B starts; when B arrives it is noted as well, finds A in the set and stops
    // there.
    comps.ReplacedInThisLoad.insert(AE.ID());
    auto MT = TI ? TI->rootTASK.lock() : nullptr;
    for (const auto& id : AE.ReplaceBy) {
        if (id.empty()) continue;
        if (comps.ReplacedInThisLoad.count(id)) {
            platform::Log::error("ReplaceBy of " + AE.ID() + " leads back to " + id +
                                 ", already replaced; cut");
            continue;
        }
        comps.startRoutine(comps.Cargar_Estructura_MANUALMENTE(id, MT));
    }
}

} // namespace

void TRANSFORMER_Script::Cargar_Estructure_en_RECIPIENTE(const TaskPtr& TI,
                                                         const std::shared_ptr<ATLAS_Estructure>& AE,
                                                         const KES::ENLACER_lib::Recipiente& recipiente) {
    const auto* held = recipiente.get<std::shared_ptr<KES::ObjDat>>();
    if (!held || !AE) return Ready(TI);
    const auto& OD = *held;
    // The same record object goes to each waiting entry, so one that is already marked as
    // deserialized is not decoded again.
    if (!AE->deserialized) {
        if (const auto read = AE->Deserializar_Str(); !read) {
            platform::Log::error("Structure record " + AE->ID() + " does not read: " + read.error);
            if (OD) OD->Destroy();
            return Fail(TI, "Structure record " + AE->ID() + ": " + read.error);
        }
    }
    auto comps = platform::Scene::current().findComponent<COMPS_Script>();
    // Only a non-empty id counts: a list holding just "" loads the structure normally, while ""
    // followed by "B" replaces it.
    const bool replaced = std::any_of(AE->ReplaceBy.begin(), AE->ReplaceBy.end(),
                                      [](const std::string& id) { return !id.empty(); });
    if (replaced) {
        // The replacements get fresh loads under the root task, so the waiting object goes first.
        // This item is then completed without waiting for them, and even when no COMPS_Script is
        // there to load them.
        if (OD) OD->Destroy();
        if (comps) Replace(*comps, *AE, TI);
        return Ready(TI);
    }
    if (!OD || !OD->informacion) {
        platform::Log::message("OD NULL " + AE->ID());
        return Ready(TI);
    }
    CopyInto(*OD->informacion, *AE);
    auto object = OD->gameObject.lock();
    auto assigner = object ? object->getComponent<AsignadorDeInformacion>() : nullptr;
    if (assigner) {
        assigner->ObjDat = OD;
        assigner->informacion = OD->informacion;
        // The builder starts only after the values are copied and the assigner holds both
        // pointers. It is not awaited: the item is marked ready below whether or not the builder
        // has finished.
        startRoutine(
            AsignadorDeInformacion::Cargar_Funciones_Basicas(assigner, TI ? TI->rootTASK.lock() : nullptr));
    }
    Ready(TI);
}
