#include "render/Asignadores.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"

namespace KES::ASIGNADORES_lib {
namespace {
GV_packs::ObjDatArray& inPlay() {
    return Pack::STAGEs().main.GOs.InPlay;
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

void AdP::Set_PlanoActivo(bool value) {
    step(inPlay().n_cortadoplano, planoActivo, value);
    planoActivo = value;
}

void AdE::Set_BisturiActivo(bool value) {
    step(inPlay().n_cortadoesferico, bisturiActivo, value);
    bisturiActivo = value;
}

void AdH::Select() {
    step(inPlay().n_selected, _selected, true);
    _selected = true;
}

void AdH::Deselect() {
    step(inPlay().n_selected, _selected, false);
    _selected = false;
}

void AdH::ToogleSelect() {
    _selected ? Deselect() : Select();
}

void AdH::Set_OverlayColor(const glm::vec4& c) {
    const bool was = IsColored();
    overlayColor = c;
    step(inPlay().n_colored, was, IsColored());
}

} // namespace KES::ASIGNADORES_lib
