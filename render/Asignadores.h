#pragma once
// The ten per-object render-state records of a scene object. Each keeps a reference to the
// ObjDat that owns it. The material, the two cuts and the back-culling decision have files of
// their own; the others hold what is needed of them so far.
#include "platform/gfx/Bounds.h"
#include "render/BackCullingDecision.h"
#include "render/MaterialState.h"
#include "render/PlaneCut.h"
#include "render/SphereCut.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {
class Camera;
}

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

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

struct AdSC : AdBase { // shadow culling
    AdSC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdVSB : AdBase { // bounds and view tests
    std::string mesh_ID;
    bool IsInFrustrum = false;
    bool listo_para_calcular_bounds = true;
    bool listo_para_calcular_P_mas_cercano = false;
    bool LOAD_COMPLETED = false;
    // The 14 spherical and 14 box bound points, shared with the back-culling decision.
    BoundPoints Vertex_Sferical_Bounds;
    BoundPoints Vertex_Cubical_Bounds;
    // Points on the shape itself, for the finer of the two view tests.
    BoundPoints Vertex_Morphological_Bounds;
    platform::Bounds Spherical_Bounds;
    float Maximun_Bound_Side = 0;
    AdVSB& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
    // The 14 box points (corners and face centres) and 14 sphere points (axis ends and
    // diagonals) of the mesh, in scene coordinates (the object's placement applied), and the
    // scene box. Clears the bounds-pending flag. Nothing without a mesh.
    void Calcular_Vertex_Spherical_Bounds();
    // In view when one sample point lies in front of the camera and inside the screen
    // rectangle `frustrum` (pixels). A change moves the object between the scene's in-view and
    // out-of-view lists. False without a camera or samples.
    bool Check_If_IsInFrustrum(const glm::vec4& frustrum, const platform::Camera* camera);
};
struct AdRC : AdBase { // click record
    AdRC& Initialize(ObjDat* root) {
        Root_ObjDat = root;
        return *this;
    }
};
struct AdVM : AdBase { // view-mode visibility
    // Shown in the view mode in force (isolation hides the others).
    bool isVisible = true;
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
