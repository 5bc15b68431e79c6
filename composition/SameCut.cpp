/*
 * Looks up the first cut object as the reference, then walks the list again to compare the other
 * cuts with it and count them. Both walks go no further than the first null entry.
 */
#include "composition/SameCut.h"

#include "core/ObjDat.h"

namespace KES::ENVIRONMENT_lib {

bool Check_MismoCORTEparaTODAS(bool& MismoCORTEparaTODAS, glm::vec4& formula,
                               GV_packs::ObjDatArray& ObjDat_Array) {
    MismoCORTEparaTODAS = false;
    glm::vec4 plane{0.0f};
    glm::vec3 centre{0.0f};
    const auto& objs = ObjDat_Array.Get_objs();
    for (const auto& OD : objs) {
        if (!OD) break;
        if (OD->AdP.Get_PlanoActivo()) {
            MismoCORTEparaTODAS = true;
            plane = OD->AdP.FormulaDelPlano;
            break;
        }
        // A sphere cut found first leaves the flag false for good.
        if (OD->AdE.Get_BisturiActivo()) {
            centre = glm::vec3(OD->AdE.E_Compuesto);
            break;
        }
    }
    int count = 0;
    int cut = 0;
    for (const auto& OD : objs) {
        if (!OD) break;
        ++count;
        if (OD->AdP.Get_PlanoActivo()) {
            ++cut;
            // Only the normal counts; planes may differ in w, and the first one's w is returned.
            if (glm::vec3(OD->AdP.FormulaDelPlano) != glm::vec3(plane)) {
                MismoCORTEparaTODAS = false;
                break;
            }
        } else if (OD->AdE.Get_BisturiActivo()) {
            ++cut;
            if (glm::vec3(OD->AdE.E_Compuesto) != centre) {
                MismoCORTEparaTODAS = false;
                break;
            }
        }
    }
    // Two cut of four pass, one of three fails; zero objects are refused before the division.
    if (count == 0 || static_cast<float>(cut) / static_cast<float>(count) < 0.5f) {
        MismoCORTEparaTODAS = false;
        return false;
    }
    if (MismoCORTEparaTODAS) formula = plane;
    return MismoCORTEparaTODAS;
}

} // namespace KES::ENVIRONMENT_lib
