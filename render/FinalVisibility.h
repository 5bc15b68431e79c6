#pragma once
// The last word on whether one object's renderer is on: culling results (when the quality
// preset culls), the timeline, and the view mode.
namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

class AdVM {
  public:
    ObjDat* Root_ObjDat = nullptr;
    bool isVisible = true;
    // Stays shown in the isolation view mode.
    bool Visible_AISLADO = false;
    bool Ocultar_Normal = false;
    bool Ocultar_COLORTAC = false;
    bool Ocultar_TAC = false;

    AdVM& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    void Comprobar_Visibilidad();
    // The visibility check, then the scene's view mode to the material and its colours.
    void Actualizar_ViewMODE();
};

} // namespace KES::ASIGNADORES_lib
