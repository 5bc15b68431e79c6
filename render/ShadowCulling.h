#pragma once
// Main-camera component for the shadow flags of the objects: a refresh of every object in view
// when the camera comes to rest, and a one-time background pass once interaction allows it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class AccionActual;
class MouseOrbit;

class ShadowCulling : public platform::Component {
  public:
    static constexpr int kBatch = 10;

    bool listo_para_shadowculling = true;
    bool corroutina_activa = false;
    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<AccionActual> AccionActual_Script;

    void onCreate() override;
    // Starts the one-time pass at the first frame in which background work is allowed.
    void update() override;
    // The shadow decision of every object in view, in list order.
    void Forzar_RefreshShadowculling();
    // Marks the objects in view, then turns off casting of those out of view, at most
    // `agrupar_estructuras_en_un_frame` a frame and pausing while the user interacts.
    platform::Routine Shadowculling_function(int agrupar_estructuras_en_un_frame, int delay);
};
