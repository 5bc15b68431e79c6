#include "render/Asignadores.h"

#include "core/GV.h"

namespace KES::ASIGNADORES_lib {
namespace {
GV_packs::ObjDatArray& inPlay() {
    return GV::get().STAGEs.main.GOs.InPlay;
}
void step(int& counter, bool was, bool now) {
    if (was != now) counter += now ? 1 : -1;
}
} // namespace

void AdT::Set_visibility(bool visible) {
    const bool was = Get_visibility();
    active = true;
    rendererDisabled = !visible;
    step(inPlay().n_hidden, !was, !Get_visibility());
}

} // namespace KES::ASIGNADORES_lib
