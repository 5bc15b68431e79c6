/*
 * Matches scene objects to histologies by tissue, either to flag the tissues in use or to hand a
 * histology to its objects.
 */
#include "render/HistologySceneCheck.h"

namespace KES::HISTOLOGYS_lib {

void CHECK_HISTOLOGYS_IN_ESCENE(const std::vector<std::shared_ptr<ATLAS_Histology>>& histologies,
                                const std::vector<std::shared_ptr<ObjDat>>& objects) {
    for (const auto& h : histologies) {
        if (!h) continue;
        h->IsInScene = false;
        for (const auto& od : objects) {
            // An empty entry ends the list; objects after it are not looked at.
            if (!od) break;
            if (od->informacion && od->informacion->histology == h->Tejido) {
                h->IsInScene = true;
                break;
            }
        }
    }
}

void ATLAS_Histology::APLICAR_HISTOLOGIA_A_TODOS(const std::vector<std::shared_ptr<ObjDat>>& objects) const {
    for (const auto& od : objects) {
        // Stops at the first empty entry, like the check above.
        if (!od) break;
        if (od->informacion && od->informacion->histology == Tejido) od->AdH.Aplicar_Histologia(*this);
    }
}

} // namespace KES::HISTOLOGYS_lib
