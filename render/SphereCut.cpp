/*
 * Switches an object's sphere cut and pushes its state to the material; changing the flag alone
 * leaves the material as it was until ACTIVAR_SCRIPT runs.
 */
#include "render/SphereCut.h"

#include "platform/gfx/Material.h"
#include "render/ObjectMaterial.h"
#include "render/SceneCounters.h"

namespace KES::ASIGNADORES_lib {

void AdE::Set_BisturiActivo(bool val) {
    // The step needs the old state, so it precedes the assignment.
    StepSceneCounter(SceneCounter::cortadoesferico, BisturiActivo, val);
    BisturiActivo = val;
}

void AdE::ACTIVAR_SCRIPT() {
    auto m = OwnMaterialOf(Root_ObjDat);
    MAT = m;
    // Er 2 with OFFSET 5 gives 2.5.
    E_Compuesto = glm::vec4(E1, Er + OFFSET / 10.0f);
    if (!m) return;
    m->setVector("_E_Compuesto", E_Compuesto);
    m->setFloat("_Bisturi_Activo", BisturiActivo ? 1.0f : -1.0f);
}

void AdE::DesactivarCorte() {
    if (!BisturiActivo) return;
    Set_BisturiActivo(false);
    E1 = glm::vec3(0.0f);
    Er = 0;
    OFFSET = 0;
    ACTIVAR_SCRIPT();
}

} // namespace KES::ASIGNADORES_lib
