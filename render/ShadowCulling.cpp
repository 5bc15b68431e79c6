/*
 * Walks the stage's in-view and out-of-view lists in a coroutine that gives up the frame between
 * batches and whenever background work is not allowed. The update starts it when the ready flag is
 * set and no pass is running, and clears that flag so the pass does not repeat until something
 * sets it again. Forzar_RefreshShadowculling works apart from the routine and handles the in-view
 * list in a single call.
 */
#include "render/ShadowCulling.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/MouseOrbit.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

namespace {

// Returns a reference to the stage's own lists, so a later call sees their current content.
auto& GOs() {
    return KES::Pack::STAGEs().main.GOs;
}

bool BackgroundAllowed() {
    return KES::Pack::STAGEs().main.ACT.LAST.permitir_Corout_2o_plano;
}

} // namespace

void ShadowCulling::onCreate() {
    MouseOrbit_Script = sceneObject().getComponent<MouseOrbit>();
    AccionActual_Script = sceneObject().getComponent<AccionActual>();
}

void ShadowCulling::update() {
    if (corroutina_activa || !listo_para_shadowculling || !BackgroundAllowed()) return;
    stopAllRoutines();
    listo_para_shadowculling = false;
    startRoutine(Shadowculling_function(kBatch, 1));
}

void ShadowCulling::Forzar_RefreshShadowculling() {
    for (const auto& od : GOs().InFrustrum.objs) {
        // An empty entry marks the end of the list, so the walk stops here instead of skipping it.
        if (!od) return;
        od->AdSC.actualizar_shadowculling();
    }
}

platform::Routine ShadowCulling::Shadowculling_function(int agrupar_estructuras_en_un_frame, int delay) {
    corroutina_activa = true;
    co_await platform::wait::EndOfFrame{};
    // First the objects in view are marked, then the ones out of view stop casting shadows.
    for (const bool inView : {true, false}) {
        // Looked up at every step: the lists may change while the routine waits.
        const auto list = [inView]() -> auto& {
            return inView ? GOs().InFrustrum.objs : GOs().OutFrustrum.objs;
        };
        int counter = 0;
        // The index advances only at the end of the body, so a pause followed by continue tries
        // the same entry again after rechecking the list.
        for (std::size_t i = 0; i < list().size() && list()[i];) {
            if (!BackgroundAllowed()) {
                co_await platform::wait::EndOfFrame{};
                continue;
            }
            // With a batch of 10, entries 0 to 8 go first; the tenth count waits a frame, and
            // entries 9 to 18 follow.
            if (++counter >= agrupar_estructuras_en_un_frame) {
                co_await platform::wait::EndOfFrame{};
                counter = 0;
                while (!BackgroundAllowed())
                    co_await platform::wait::EndOfFrame{};
                // The list may have shrunk during the waits above, so the entry is checked again
                // before it is dereferenced.
                if (i >= list().size() || !list()[i]) break;
            }
            auto& od = *list()[i];
            if (inView)
                od.AdSC.shadowculling_activo = true;
            else if (auto* r = dynamic_cast<platform::Renderer*>(od.renderer.get()))
                r->castShadows = false;
            ++i;
        }
    }
    for (int frame = 0; frame < delay; ++frame)
        co_await platform::wait::EndOfFrame{};
    // Cleared last, after the extra delay frames, so update cannot start another pass before then.
    corroutina_activa = false;
}
