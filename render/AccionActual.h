#pragma once
// The per-frame evaluation of scene objects (on the main camera), as far as loading needs it:
// one object judged at once, and every in-play object re-tested against the view.
#include "platform/scene/Component.h"

namespace KES {
class ObjDat;
}

class AccionActual : public platform::Component {
  public:
    // Back-culling decision, view test, then the renderer: on unless the decision disabled it,
    // the object is out of view, or its timeline record hides it. Nothing without a record.
    void Check_SCOPE_Sub(KES::ObjDat* OD);
    // The view test and renderer state of every in-play object.
    void actualizar_frustrum();
};
