/*
 * Builds one image plane object by hand and starts its IMGStarter routine. One ObjDat record ties
 * the parts together: the keeper, the AsignadorDeInformacion, the starter and the loading list all
 * hold the same one, so a change made through one is seen by the others.
 */
#include "app/StartImage2D.h"

#include "composition/AsignadorDeInformacion.h"
#include "composition/IMGStarter.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace atlas {

void StartImage2D(const std::string& imageId) {
    auto& scene = platform::Scene::current();
    scene.start();
    // The task is registered before any object is created, so a full registry leaves nothing half
    // built in the scene. Id "42" gives the task name "IMG2D_42".
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("IMG2D_" + imageId));
    if (!MT) {
        platform::Log::error("atlas: --image2d " + imageId + ": the task registry is full");
        return;
    }
    auto object = scene.createObject("IMG2D_0", scene.find("CUERPO_2DVIEWER"));
    auto keeper = object->addComponent<KES::ATLAS_ObjDataKeeper>();
    auto A = object->addComponent<AsignadorDeInformacion>();
    // The lists keep records up to the first one without a structure record.
    A->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("IMG2D_0");
    auto OD = std::make_shared<KES::ObjDat>();
    OD->informacion = A->informacion;
    OD->gameObject = object;
    OD->SOType = KES::SceneObjectType::image2D;
    OD->IMG2D_ID = imageId;
    A->ObjDat = OD;
    keeper->ObjDat = OD;
    // The record is filled in before it enters the loading list, so readers of the list find its
    // id, type and object set.
    KES::Pack::STAGEs().main.GOs.InLoading.Add(OD);
    auto starter = object->addComponent<IMGStarter>();
    // The starter needs its record before the routine below is started.
    starter->ObjDat = OD;
    starter->startRoutine(starter->Cargar_Funciones_Basicas(MT));
}

} // namespace atlas
