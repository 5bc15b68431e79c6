/*
 * Runs selection, removal and restore operations over the structures in play, stopping at the
 * first empty slot. Selection changes walk a copy of the list, while removal walks the list itself
 * by index, because it shrinks during the loop. Restoring uses the same selected-or-all choice as
 * the cuts.
 */
#include "interaction/TOOLS_lib.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"

#include <vector>

namespace KES::TOOLS_lib {

namespace {

GV_packs::ObjDatArray& inPlay() {
    return Pack::STAGEs().main.GOs.InPlay;
}

// The live entries, up to the first empty slot; taken before any change.
std::vector<std::shared_ptr<ObjDat>> liveEntries() {
    std::vector<std::shared_ptr<ObjDat>> live;
    for (const auto& od : inPlay().objs) {
        if (!od) break;
        live.push_back(od);
    }
    return live;
}

} // namespace

void Deseleccionar_Todo() {
    for (const auto& od : liveEntries())
        if (od->AdH._selected) od->AdH.Deselect();
}

void Suprimir_estructuras_Seleccionadas() {
    auto& list = inPlay();
    // Removal moves the last live entry into the freed slot, which is looked at next.
    for (int i = 0; i < list.n_counter && i < static_cast<int>(list.objs.size()); ++i) {
        // Holds its own share of the structure, which therefore outlives its list slot while
        // Destroy runs.
        const std::shared_ptr<ObjDat> od = list.objs[static_cast<size_t>(i)];
        if (!od) break;
        if (!od->AdH._selected) continue;
        const int before = list.n_counter;
        od->Destroy(false);
        // With A, B, C in play and B selected, C moves into slot 1 and must be tested there. If
        // the count did not fall, the loop goes on, so it cannot stay on one entry forever.
        if (list.n_counter < before) --i;
    }
}

void Invertir_estructuras_Seleccionadas() {
    for (const auto& od : liveEntries())
        od->AdH.ToogleSelect();
}

void InvertirSimilares(const std::shared_ptr<ObjDat>& OD_Guia) {
    if (!OD_Guia || !OD_Guia->informacion) return;
    const auto tissue = OD_Guia->informacion->histology;
    for (const auto& od : liveEntries())
        if (od->informacion && od->informacion->histology == tissue) od->AdH.ToogleSelect();
}

const std::vector<std::shared_ptr<ObjDat>>& InPlayEntries() {
    // This is the whole array, empty slots included; a caller has to stop at the first null
    // itself, as ForSelectedOrAll does.
    return inPlay().objs;
}

bool OnlySelected() {
    return inPlay().n_selected > 0;
}

void Restaurar_estructuras(bool plano, bool esferico, bool color) {
    ForSelectedOrAll([=](ObjDat& od) { Restaurar_estructuras_SUB(od, plano, esferico, color); });
}

void Restaurar_estructuras_SUB(ObjDat& OD, bool plano, bool esferico, bool color) {
    if (plano) OD.AdP.DesactivarCorte();
    if (esferico) OD.AdE.DesactivarCorte();
    if (color) OD.AdH.Set_OverlayColor(ASIGNADORES_lib::kNeutralGrey);
}

} // namespace KES::TOOLS_lib
