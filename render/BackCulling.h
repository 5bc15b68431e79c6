#pragma once
// Main-camera components that re-decide back-culling for the objects in view: at once when a
// cut drag ends, and as a batched background routine. Batching is the same with an integer
// batch size; the frame driver keeps it and calls nothing on it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace KES {

template <class BatchSize> class BackCullingPasses : public platform::Component {
  public:
    float K_multipler_of_bounds = 1.5f;
    bool listo_para_backculling = true;
    bool corroutina_activa = false;
    BatchSize agrupar_estructuras_en_un_frame = 1000;
    int delay_entre_agrupamientos = 1;
    // Found on the main camera when created; empty while they do not exist.
    platform::Ref<platform::Component> MouseOrbit_Script;
    platform::Ref<platform::Component> AccionActual_Script;
    // How often each pass ran (the frame benchmark and the developer console read them).
    int Refreshes = 0;
    int CullsDisabled = 0;

    void onCreate() override;

    // Decides every object of the in-view list again, in list order.
    void Forzar_RefreshBackculling();
    // Objects drawn with the general cull-back shader go back to the general shader; their
    // material records are not told.
    void Desactivar_los_cull();
    // Marks the objects in view for a background decision, a batch per frame, while the
    // interaction allows background work.
    platform::Routine Backculling_function(int agrupar_estructuras_en_un_frame, int delay);
};

class BackCulling : public BackCullingPasses<float> {};
class Batching : public BackCullingPasses<int> {};

extern template class BackCullingPasses<float>;
extern template class BackCullingPasses<int>;

} // namespace KES
