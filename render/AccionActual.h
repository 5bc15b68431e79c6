#pragma once
// The per-frame render pass on the main camera. It records where the pointer is and how far it
// moved since the last frame, marks the time around a camera move, and judges scene objects as
// far as loading needs it: one object at once, and every in-play object against the view.
#include "platform/scene/Component.h"

namespace KES {
class ObjDat;
}

class AccionActual : public platform::Component {
  public:
    // Set by a long press on a structure.
    bool CrearStateRuntime = false;
    int CrearStateRuntime_counter = 0;

    void update() override;
    // Back-culling decision, view test, then the renderer: on unless the decision disabled it,
    // the object is out of view, or its timeline record hides it. Nothing without a record.
    void Check_SCOPE_Sub(KES::ObjDat* OD);
    // The view test and renderer state of every in-play object.
    void actualizar_frustrum();
    // The view test of every in-play object, now or (false) in the next render pass.
    void Check_SCOPES(bool now);
    // Recomputes the bound points of every in-play object now and marks its nearest point to be
    // found again (the turntable calls it every few frames while the view turns).
    static void actualizar_VertexSphericalBOunds_PuntoCercano_SIN_CORRUTINA();
    // Re-evaluates what the 3D viewer shows; nothing to do outside a 3D-viewer scene, the only
    // kind built so far.
    void Forzar_Visibilidad() {}
};
