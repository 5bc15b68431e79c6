#pragma once
// Operations on every structure in play at once. None records an undo state.
#include <memory>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::TOOLS_lib {

void Deseleccionar_Todo();
// Destroys every selected structure in play.
void Suprimir_estructuras_Seleccionadas();
void Invertir_estructuras_Seleccionadas();
// Toggles the selection of every structure in play of the guide's tissue, the guide included.
void InvertirSimilares(const std::shared_ptr<ObjDat>& OD_Guia);
// The selected structures, or all in play when none is selected (decided once, before any
// change): plane cut off, sphere cut off, colour back to the neutral grey, as asked.
// The selected structures in play, or all of them when none is selected; the cuts act on these.
std::vector<std::shared_ptr<ObjDat>> SelectedOrAll();
void Restaurar_estructuras(bool plano, bool esferico, bool color);
void Restaurar_estructuras_SUB(ObjDat& OD, bool plano, bool esferico, bool color);

} // namespace KES::TOOLS_lib
