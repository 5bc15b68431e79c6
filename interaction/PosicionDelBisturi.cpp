/*
 * Hands the cut sphere to the structures in play, one request at a time. update() runs the push if
 * it was asked for, then clears the request flags and switches the component off.
 */
#include "interaction/PosicionDelBisturi.h"

#include "core/ObjDat.h"
#include "interaction/TOOLS_lib.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

void PosicionDelBisturi::update() {
    if (actualizar_bisturi_en_los_objetos) actualizar_objetos();
    actualizar_bisturi_en_los_objetos = false;
    solo_desplazar = false;
    enabled = false;
}

void PosicionDelBisturi::actualizar_objetos() {
    auto* camera = platform::Camera::main();
    auto* driver = camera ? camera->sceneObject().getComponentPtr<AccionActual>() : nullptr;
    KES::TOOLS_lib::ForSelectedOrAll([&](KES::ObjDat& od) {
        auto& sphere = od.AdE;
        // A slide adds to each cut's own offset; a full push restarts it at 0 and replaces the
        // plane cut.
        if (solo_desplazar) {
            sphere.OFFSET += movimiento;
            sphere.ACTIVAR_SCRIPT();
            return;
        }
        sphere.Set_BisturiActivo(true);
        sphere.E1 = E1;
        sphere.Er = Er;
        sphere.OFFSET = 0;
        sphere.ACTIVAR_SCRIPT();
        od.AdP.DesactivarCorte();
        if (driver) driver->Check_SCOPE_Sub(&od);
    });
}
