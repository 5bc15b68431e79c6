/*
 * Sets one object's draw strength from its nearest box point, the camera position and the stage's
 * attenuation settings.
 */
#include "render/Attenuation.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "render/AsignadoresFunctions.h"

namespace KES::ASIGNADORES_lib {

void AdA::Calcular_Visibilidad_por_atenuacion() {
    if (!Root_ObjDat) return;
    const auto& stage = Pack::STAGEs().main;
    // The nearest point must be current, so Check_SCOPE_Sub refreshes it before calling this.
    atenuacion = AsignadoresFunctions::CalcularAtenuacion(
        stage.ATENUACION.MinimaDistancia, Root_ObjDat->AdVSB.punto_mas_cercano_cubical,
        stage.CAMARA.WorldSpaceCameraPos, stage.ATENUACION.Calibre, 0);
    EstructuraVisible = true;
}

} // namespace KES::ASIGNADORES_lib
