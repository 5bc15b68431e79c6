// Mesh arrival: building meshes under the network quiet rule, the loader's gate and the
// per-frame vertex budget, and the lazy picking collider.
#include "composition/AtlasMesh.h"
#include "composition/COMPS_Script.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs_ENLACER.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GpuMesh.h"
#include "platform/gfx/Renderer.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"

#include <algorithm>

namespace {

bool NetworkBusy() {
    const auto& net = KES::Pack::ENLACER();
    return net.ProcesandoBytes || net.descargas_pendientes > 0 || net.descargas_en_curso > 0;
}

// An empty `failure` means success. A ready item is left alone, so its first outcome stands.
void Finish(const TRANSFORMER_Script::TaskPtr& TI, const std::string& failure = {}) {
    if (!TI || TI->ready) return;
    if (!failure.empty()) {
        TI->error = true;
        TI->server_msg = failure;
    }
    TI->Set_ITEM_Ready();
}

// The returned share keeps the record alive, so a routine must drop it before it waits.
std::shared_ptr<KES::ObjDat> Alive(const std::weak_ptr<KES::ObjDat>& weak) {
    auto OD = weak.lock();
    return OD && OD->gameObject && !OD->gameObject->destroyRequested() ? OD : nullptr;
}

// Alive() without taking a share of the record: the waits ask every frame. `target` is what
// the handle held when the routine began; it is read only while the handle has not expired.
bool Present(const std::weak_ptr<KES::ObjDat>& weak, const KES::ObjDat* target) {
    if (weak.expired() || !target) return false;
    const auto* object = target->gameObject.get();
    return object && !object->destroyRequested();
}

// Decodes the form the object shows; the reason on failure.
std::string Decode(KES::MESHES_lib::ATLAS_Mesh& AM, bool mirrored) {
    // A form already decoded is not read again, so objects that share the mesh reuse it; the plain
    // and the mirrored form have separate flags.
    if (!mirrored && !AM.mesh_deserialized)
        if (const auto read = AM.Deserializar_MESH_SUBFUNCTION_Str(false); !read) return read.error;
    if (mirrored && !AM.mesh_simetric_deserialized)
        if (const auto read = AM.Deserializar_MESH_SUBFUNCTION_Str(true); !read) return read.error;
    const auto& mesh = mirrored ? AM.mesh_simetric : AM.mesh;
    return mesh ? std::string() : std::string("no mesh decoded");
}

platform::Renderer* RendererOf(KES::ObjDat& OD) {
    return dynamic_cast<platform::Renderer*>(OD.renderer.get());
}

} // namespace

platform::Routine
TRANSFORMER_Script::Cargar_Mesh_en_RECIPIENTE(TaskPtr TI, std::shared_ptr<KES::MESHES_lib::ATLAS_Mesh> AM,
                                              std::weak_ptr<KES::ObjDat> recipiente) {
    int TimeWithoutDownloading = 0;
    // The temporary share ends with this statement; only the address is kept for Present(). If the
    // record is already gone the address is null and the routine ends after its first wait.
    const KES::ObjDat* const target = recipiente.lock().get();
    auto comps = platform::Scene::current().findComponent<COMPS_Script>();
    // Held weakly so that the wait does not keep the component alive. Once it is gone the gate
    // stays shut.
    std::weak_ptr<COMPS_Script> weakComps = comps;
    comps.reset();
    for (;;) {
        auto c = weakComps.lock();
        // Five quiet frames in a row are needed: after four quiet ones, a busy frame sets the
        // count back to 0. The budget is compared before this mesh's own vertices are added, so a
        // mesh larger than the whole budget still gets in while the sum is below the limit.
        if (MeshesLoading < MaxMeshesLoading && TimeWithoutDownloading >= 5 && c && c->ReadyToLoadMeshes)
            break;
        c.reset();
        co_await platform::wait::EndOfFrame{};
        if (!Present(recipiente, target)) {
            platform::Log::warning("Mesh " + AM->ID() + ": its object went away before the build");
            co_return Finish(TI, "The object waiting for mesh " + AM->ID() + " is gone");
        }
        TimeWithoutDownloading = NetworkBusy() ? 0 : TimeWithoutDownloading + 1;
    }
    // Asked again with a real share, because from here to the next wait the record is used
    // directly.
    auto OD = Alive(recipiente);
    if (!OD || !OD->informacion) co_return Finish(TI, "The object waiting for mesh " + AM->ID() + " is gone");
    const bool mirrored = OD->informacion->invertir_simetria;
    if (const auto error = Decode(*AM, mirrored); !error.empty()) {
        platform::Log::error("Mesh " + AM->ID() + " of " + OD->informacion->ID() +
                             " does not decode: " + error);
        // An object whose mesh cannot be decoded is taken out of the lists before it is destroyed,
        // and its item then ends with the reason.
        KES::Pack::STAGEs().main.GOs.RemoveFromGOs(OD.get());
        OD->Destroy();
        co_return Finish(TI, "Mesh " + AM->ID() + ": " + error);
    }
    auto& gos = KES::Pack::STAGEs().main.GOs;
    auto object = OD->gameObject.lock();
    const int vertCount = AM->vertCount;
    // Counted against the budget until the next frame has ended. The same local number is
    // subtracted there, and no exit may be put in between, or that share of the budget would stay
    // taken.
    MeshesLoading += vertCount;
    OD->vertices_Length = vertCount;
    OD->triangles_Length = AM->triCount;
    object->layer = platform::Layers::of(object->scene()).number("BODY_ESTRUCTURES");
    const auto mesh = mirrored ? AM->mesh_simetric : AM->mesh;
    if (auto filter = OD->meshFilter.lock()) filter->mesh = mesh;
    // The GPU copy is made in the build frame, so the budget spreads the uploads too.
    platform::GpuMesh::of(*mesh);
    if (auto* renderer = RendererOf(*OD)) renderer->enabled = false;
    OD->AdBC.disable_renderer = true;
    OD->AdVSB.Calcular_Vertex_Spherical_Bounds();
    OD->AdVSB.listo_para_calcular_P_mas_cercano = true;
    auto accion = platform::Scene::current().findComponent<AccionActual>();
    if (accion) accion->Check_SCOPE_Sub(OD.get());
    OD->AdVSB.LOAD_COMPLETED = true;
    // Runs on its own and takes the record weakly; this item ends without waiting for the
    // collider.
    startRoutine(LoadColliderOptimized(OD));
    gos.InPlay.Add(OD);
    gos.InFrustrum.Remove(OD.get());
    // Taken off the in-view list above: the view test below lists it again when in view.
    OD->AdVSB.IsInFrustrum = false;
    const auto& r = KES::Pack::STAGEs().main.CAMARA.ScreenFrustrum;
    OD->AdVSB.Check_If_IsInFrustrum({r.x, r.y, r.width, r.height}, platform::Camera::main());
    gos.InLoading.Remove(OD.get());
    // Switched off once more because the scope and view checks have run since the first time; the
    // object stays hidden for this frame whatever they did.
    if (auto* renderer = RendererOf(*OD)) renderer->enabled = false;
    // Both shares are dropped before the wait so that they do not hold a destroyed object; Alive()
    // asks again afterwards.
    OD.reset();
    object.reset();
    co_await platform::wait::EndOfFrame{};
    MeshesLoading -= vertCount;
    // The second scope check is skipped if the object went away during the frame; the item still
    // ends as a success, since the mesh itself was built.
    if (auto alive = Alive(recipiente); alive && accion) accion->Check_SCOPE_Sub(alive.get());
    Finish(TI);
}

// Adds the picking collider late: first the network must be quiet, then a random number of frames
// may pass, and then the object must be in view. The routine ends without a collider when the
// object goes away or another load has been asked for.
platform::Routine TRANSFORMER_Script::LoadColliderOptimized(std::weak_ptr<KES::ObjDat> OD) {
    auto comps = platform::Scene::current().findComponent<COMPS_Script>();
    // The load number at the start; a different one later marks this routine as belonging to an
    // earlier load.
    const int load = comps ? comps->LoadsAskedFor() : 0;
    std::weak_ptr<COMPS_Script> weakComps = comps;
    comps.reset();
    const KES::ObjDat* const target = OD.lock().get();
    auto stale = [&] {
        auto c = weakComps.lock();
        return !Present(OD, target) || (c && c->LoadsAskedFor() != load);
    };
    while (NetworkBusy()) {
        co_await platform::wait::EndOfFrame{};
        if (stale()) co_return;
    }
    float wait = 0;
    auto gui = platform::Scene::current().findComponent<GUI_CONTROLLER>();
    if (gui && gui->GetCurrentStep() == KES::GUI_lib::GUIStep::dissection) {
        const auto& loading = KES::Pack::STAGEs().main.GOs.InLoading.Get_objs();
        // The list is filled from the front, so the position of the first null is the number of
        // objects still loading.
        const auto n = std::find(loading.begin(), loading.end(), nullptr) - loading.begin();
        // Spreads the collider builds over frames: a random value of 0.5 with 40 objects loading
        // gives a wait of 20 frames. The count is capped at 100 to bound the delay.
        wait = platform::Random::value() * static_cast<float>(std::min<std::ptrdiff_t>(n, 100));
    }
    float c = 0;
    for (;;) {
        if (stale()) co_return;
        // The frame count also grows while the object is out of view, so one that comes into view
        // after its wait gets the collider at once.
        if (!target->AdVSB.listo_para_calcular_bounds && target->AdVSB.IsInFrustrum && c >= wait) {
            // Not null here: stale() has just found the object present, and no wait lies in
            // between.
            auto od = Alive(OD);
            auto object = od->gameObject.lock();
            auto filter = od->meshFilter.lock();
            auto collider = object->addComponent<platform::MeshCollider>();
            collider->mesh = filter ? filter->mesh : nullptr;
            od->collider = std::static_pointer_cast<platform::Component>(collider);
            co_return;
        }
        c += 1;
        co_await platform::wait::EndOfFrame{};
    }
}
