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
    bool IsInFrustrum = false;
    // The 14 spherical and 14 box bound points, shared with the back-culling decision.
    BoundPoints Vertex_Sferical_Bounds;
    BoundPoints Vertex_Cubical_Bounds;
    platform::Bounds Spherical_Bounds;
    float Maximun_Bound_Side = 0;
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
