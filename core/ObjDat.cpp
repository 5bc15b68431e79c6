/*
 * Sets up and tears down the runtime record of one scene object. Construction ties the ten
 * render-state records to their owner, and Destroy first takes the record out of the stage's lists
 * and then dismantles the engine side.
 */
#include "core/ObjDat.h"

#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/scene/Scene.h"

namespace KES {

// The record starts with an empty structure, not a null one, because ObjDatArray treats an entry
// without a structure as the end of its list when removing and recounting.
ObjDat::ObjDat() : informacion(std::make_shared<ESTRUCTURES_lib::ATLAS_Estructure>("")) {
    Initialize(this);
}

void ObjDat::Initialize(ObjDat* rootOD) {
    AdT.Initialize(rootOD);
    AdP.Initialize(rootOD);
    AdE.Initialize(rootOD);
    AdH.Initialize(rootOD);
    AdBC.Initialize(rootOD);
    AdSC.Initialize(rootOD);
    AdVSB.Initialize(rootOD);
    AdRC.Initialize(rootOD);
    AdVM.Initialize(rootOD);
    AdA.Initialize(rootOD);
}

int ObjDat::VertexCount() const {
    auto* filter = meshFilter.get();
    return filter && filter->mesh ? filter->mesh->vertexCount() : 0;
}

void ObjDat::Destroy() {
    auto& gos = Pack::STAGEs().main.GOs;
    gos.InPlay.Remove(this);
    gos.InLoading.Remove(this);
    gos.InFrustrum.Remove(this);
    gos.OutFrustrum.Remove(this);
    auto* object = gameObject.get();
    // The lists are already left at this point, so a record whose scene object is gone still
    // disappears from them.
    if (!object) return;
    auto& scene = object->scene();
    for (platform::Component* part :
         {renderer.get(), static_cast<platform::Component*>(meshFilter.get()), collider.get()})
        if (part) scene.destroy(*part);
    material.reset();
    if (auto keeper = object->getComponent<ATLAS_ObjDataKeeper>()) scene.destroy(*keeper);
    if (auto info = object->getComponent<AsignadorDeInformacion>()) scene.destroy(*info);
    scene.destroy(*object);
}

// The flag has no effect; both overloads do the same work.
void ObjDat::Destroy(bool) {
    Destroy();
}

} // namespace KES
