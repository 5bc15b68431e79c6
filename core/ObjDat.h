#pragma once
// Runtime record of one scene object: its engine parts, its structure record, its kind, its
// slot in the staggered re-evaluation and its ten render-state records.
#include "composition/AtlasEstructure.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "render/Asignadores.h"

#include <memory>
#include <string>

namespace platform {
class Material;
}

namespace KES {

enum class SceneObjectType { undefined = 0, model3D = 1, image2D = 2 };

class ObjDat {
  public:
    ObjDat();
    ObjDat(const ObjDat&) = delete;
    ObjDat& operator=(const ObjDat&) = delete;

    bool DESTRUIBLE = false;
    bool INACTIVE = false;
    int vertices_Length = 0;
    int triangles_Length = 0;
    std::shared_ptr<ESTRUCTURES_lib::ATLAS_Estructure> informacion;
    SceneObjectType SOType = SceneObjectType::undefined;
    std::string IMG2D_ID;
    int RandomScope = -1;
    float LastFrameScoped = -1;

    platform::Ref<platform::SceneObject> gameObject;
    platform::Ref<platform::Component> renderer;
    platform::Ref<platform::MeshFilter> meshFilter;
    platform::Ref<platform::Component> collider;
    std::shared_ptr<platform::Material> material;

    ASIGNADORES_lib::AdT AdT;
    ASIGNADORES_lib::AdP AdP;
    ASIGNADORES_lib::AdE AdE;
    ASIGNADORES_lib::AdH AdH;
    ASIGNADORES_lib::AdBC AdBC;
    ASIGNADORES_lib::AdSC AdSC;
    ASIGNADORES_lib::AdVSB AdVSB;
    ASIGNADORES_lib::AdRC AdRC;
    ASIGNADORES_lib::AdVM AdVM;
    ASIGNADORES_lib::AdA AdA;

    // Ties every render-state record to `rootOD`.
    void Initialize(ObjDat* rootOD);
    // Vertex count of the object's mesh; 0 without a mesh filter or mesh.
    int VertexCount() const;
    // Takes the object out of the scene's lists (not Inactive), destroys its engine parts, its
    // keeper and structure-information components and its scene object.
    void Destroy();
    void Destroy(bool force);
};

} // namespace KES
