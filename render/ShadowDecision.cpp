/*
 * Sets one object's shadow flags in stages: the camera distance decides casting first, then the
 * size flag and the structure record can only switch flags off. Each distance is kept in a member
 * as it is computed, and without a renderer neither members nor flags change.
 */
#include "render/ShadowDecision.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/gfx/Renderer.h"

#include <algorithm>

namespace KES::ASIGNADORES_lib {

void AdSC::actualizar_shadowculling() {
    auto* renderer = Root_ObjDat ? dynamic_cast<platform::Renderer*>(Root_ObjDat->renderer.get()) : nullptr;
    if (!renderer) return;
    const auto& stage = Pack::STAGEs().main;
    const auto& bounds = Root_ObjDat->AdVSB;
    centro_estructura = renderer->bounds().center;
    camera_position = stage.CAMARA.WorldSpaceCameraPos;
    camera_view = std::max(stage.CAMARA.CurrentOrthoSize, bounds.Maximun_Bound_Side);
    cameraTarget_position = stage.CAMARA.CameraTargetRealPos;
    distancia_mas_cercana = stage.ATENUACION.MinimaDistancia;
    Dist_Estruct_Camara = glm::distance(centro_estructura, camera_position);
    Dist_CamTarg_Camara = glm::distance(cameraTarget_position, camera_position);
    // The reach is the target's distance plus half the view size times limite_sombra: target 10,
    // view 4 and limit 3 give 16, and an object exactly 16 away still casts.
    dist_Camtarg_and_CamView_to_CAMARA = Dist_CamTarg_Camara + camera_view * 0.5f * stage.VIEW.limite_sombra;
    renderer->receiveShadows = true;
    IsNearEnought = Dist_Estruct_Camara <= dist_Camtarg_and_CamView_to_CAMARA;
    renderer->castShadows = IsNearEnought;
    if (!bounds.IsBigEnoughtFor2PassShader) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    }
    if (Root_ObjDat->informacion && !Root_ObjDat->informacion->CastShadows) renderer->castShadows = false;
}

} // namespace KES::ASIGNADORES_lib
