#pragma once
// The ten per-object render-state records of a scene object. Each keeps a reference to the
// ObjDat that owns it. For now they hold the state that the object lists count (selection,
// overlay colour, cuts, visibility); the drawing side comes with the rendering subsystem.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace KES {
class ObjDat;
}
namespace KES::LABELS_lib {
class ColorShape;
}

namespace KES::ASIGNADORES_lib {

inline const glm::vec4 kNeutralGrey{0.5f, 0.5f, 0.5f, 1.0f};

struct AdBase {
    ObjDat* Root_ObjDat = nullptr;
};

// Timeline visibility.
struct AdT : AdBase {
    bool active = false;
    bool rendererDisabled = false;
    AdT& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // False only when the record is active and has the renderer disabled.
    bool Get_visibility() const { return !(active && rendererDisabled); }
    // Hides or shows the object, keeping n_hidden of the scene's InPlay list up to date.
    void Set_visibility(bool visible);
};

// Plane cut.
struct AdP : AdBase {
    glm::vec4 FormulaDelPlano{0.0f};
    glm::vec4 FormulaDelPlano_SinOFFSET{0.0f};
    bool planoActivo = false;
    AdP& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    bool Get_PlanoActivo() const { return planoActivo; }
    void Set_PlanoActivo(bool value);
};

// Sphere cut.
struct AdE : AdBase {
    glm::vec3 E1{0.0f};
    float Er = 0;
    glm::vec4 E_Compuesto{0.0f};
    bool bisturiActivo = false;
    AdE& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    bool Get_BisturiActivo() const { return bisturiActivo; }
    void Set_BisturiActivo(bool value);
};

// Material, selection and overlay colour.
struct AdH : AdBase {
    bool _selected = false;
    glm::vec4 overlayColor = kNeutralGrey;
    // The colour balls painted on the structure, in painting order.
    std::vector<std::shared_ptr<LABELS_lib::ColorShape>> colorshapes;
    AdH& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    glm::vec4 Get_OverlayColor() const { return overlayColor; }
    bool IsColored() const { return overlayColor != kNeutralGrey; }
    void Select();
    void Deselect();
    void ToogleSelect();
    void Set_OverlayColor(const glm::vec4& c);
};

struct AdBC : AdBase { // back-face culling
    AdBC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdSC : AdBase { // shadow culling
    AdSC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdVSB : AdBase { // bounds and view tests
    bool IsInFrustrum = false;
    AdVSB& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdRC : AdBase { // click record
    AdRC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdVM : AdBase { // view-mode visibility
    AdVM& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdA : AdBase { // distance attenuation
    AdA& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};

} // namespace KES::ASIGNADORES_lib
