/*
 * Shows or hides one object and reports its old and new state to the scene's hidden counter.
 */
#include "render/Asignadores.h"

#include "render/SceneCounters.h"

namespace KES::ASIGNADORES_lib {

void AdT::Set_visibility(bool visible) {
    // Must be read before the flags below change it.
    const bool was = Get_visibility();
    active = true;
    rendererDisabled = !visible;
    StepSceneCounter(SceneCounter::hidden, !was, !Get_visibility());
}

} // namespace KES::ASIGNADORES_lib
