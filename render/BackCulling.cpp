/*
 * Runs back-culling work over the stage's in-view list, up to its first empty entry. A forced
 * refresh decides each object at once, disabling swaps shaders directly on the materials, and the
 * routine only marks objects, a batch at a time.
 */
#include "render/BackCulling.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/gfx/Material.h"
#include "platform/scene/SceneObject.h"
#include "render/ObjectMaterial.h"
#include "render/ShaderPack.h"

namespace KES {
namespace {
template <class Visit> void forEachInView(Visit visit) {
    for (const auto& od : Pack::STAGEs().main.GOs.InFrustrum.objs) {
        if (!od) return;
        visit(*od);
    }
}
} // namespace

template <class BatchSize> void BackCullingPasses<BatchSize>::onCreate() {
    MouseOrbit_Script = sceneObject().getComponent("MouseOrbit");
    AccionActual_Script = sceneObject().getComponent("AccionActual");
}

template <class BatchSize> void BackCullingPasses<BatchSize>::Forzar_RefreshBackculling() {
    ++Refreshes;
    forEachInView([](ObjDat& od) { od.AdBC.actualizar_backculling(); });
}

template <class BatchSize> void BackCullingPasses<BatchSize>::Desactivar_los_cull() {
    ++CullsDisabled;
    const GV_packs::SHADERs& pack = Pack::SHADERs();
    // Without this return, an object whose CurrentShader is also empty would match below and have
    // its shader replaced.
    if (!pack.shader_SUPERSHADER_CullBack) return;
    forEachInView([&](ObjDat& od) {
        if (od.AdH.CurrentShader != pack.shader_SUPERSHADER_CullBack) return;
        auto material = od.material ? od.material : ASIGNADORES_lib::OwnMaterialOf(&od);
        if (material) material->setShader(pack.shader_SUPERSHADER);
    });
}

template <class BatchSize>
platform::Routine BackCullingPasses<BatchSize>::Backculling_function(int agrupar_estructuras_en_un_frame,
                                                                     int delay) {
    co_await platform::wait::EndOfFrame{};
    corroutina_activa = true;
    int inThisFrame = 0;
    // Looked up at every step: the list may change while the routine waits.
    const auto inView = []() -> auto& {
        return Pack::STAGEs().main.GOs.InFrustrum.objs;
    };
    for (std::size_t i = 0; i < inView().size() && inView()[i];) {
        // While background work is not permitted, the index stays put and the same entry is tried
        // again next frame.
        if (!Pack::STAGEs().main.ACT.LAST.permitir_Corout_2o_plano) {
            co_await platform::wait::EndOfFrame{};
            continue;
        }
        inView()[i]->AdBC.backculling_activo = true;
        ++i;
        // With a batch of 2, five objects are marked over three frames as 2, 2 and 1. A batch of 1
        // or less marks one per frame.
        if (++inThisFrame >= agrupar_estructuras_en_un_frame) {
            inThisFrame = 0;
            co_await platform::wait::EndOfFrame{};
        }
    }
    for (int frame = 0; frame < delay; ++frame)
        co_await platform::wait::EndOfFrame{};
    // Cleared only after the extra `delay` frames, so the flag also covers the pause after the
    // last batch.
    corroutina_activa = false;
}

// The member bodies are defined here and the header declares these instances extern, so another
// batch size needs its own line here.
template class BackCullingPasses<float>;
template class BackCullingPasses<int>;

} // namespace KES
