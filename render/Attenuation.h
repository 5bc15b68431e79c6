#pragma once
// How strongly one object is drawn by its distance from the camera.
namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

class AdA {
  public:
    ObjDat* Root_ObjDat = nullptr;
    float atenuacion = 0;
    // False until the first evaluation, then always true.
    bool EstructuraVisible = false;

    AdA& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // From the box point nearest to the camera.
    void Calcular_Visibilidad_por_atenuacion();
};

} // namespace KES::ASIGNADORES_lib
