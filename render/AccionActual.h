#pragma once
// The per-frame render pass on the main camera. For now it records where the pointer is and how
// far it moved since the last frame, and marks the time around a camera move; the re-evaluation
// of the objects comes with the rendering subsystem.
#include "platform/scene/Component.h"

class AccionActual : public platform::Component {
  public:
    // Set by a long press on a structure.
    bool CrearStateRuntime = false;
    int CrearStateRuntime_counter = 0;

    void update() override;
    // Re-evaluates what the 3D viewer shows; nothing to do outside a 3D-viewer scene, the only
    // kind built so far.
    void Forzar_Visibilidad() {}
};
