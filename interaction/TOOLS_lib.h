#pragma once
// Operations on every structure in play at once. None records an undo state.
#include "core/ObjDat.h"

#include <memory>
#include <vector>

namespace KES::TOOLS_lib {

void Deseleccionar_Todo();
// Destroys every selected structure in play.
void Suprimir_estructuras_Seleccionadas();
void Invertir_estructuras_Seleccionadas();
// Toggles the selection of every structure in play of the guide's tissue, the guide included.
void InvertirSimilares(const std::shared_ptr<ObjDat>& OD_Guia);
// The structures in play (up to the first empty slot), and whether only the selected ones count.
const std::vector<std::shared_ptr<ObjDat>>& InPlayEntries();
bool OnlySelected();

// Calls `f` on the selected structures in play, or on all of them when none is selected (decided
// before the first call); the cuts act on these. `f` must not add or remove structures. A
// template: the cut slider calls it for every structure in each frame.
template <class F> void ForSelectedOrAll(F&& f) {
    const bool onlySelected = OnlySelected();
    for (const auto& od : InPlayEntries()) {
        if (!od) break;
        if (!onlySelected || od->AdH._selected) f(*od);
    }
}
// The selected structures, or all in play when none is selected (decided once, before any
// change): plane cut off, sphere cut off, colour back to the neutral grey, as asked.
void Restaurar_estructuras(bool plano, bool esferico, bool color);
void Restaurar_estructuras_SUB(ObjDat& OD, bool plano, bool esferico, bool color);

} // namespace KES::TOOLS_lib
