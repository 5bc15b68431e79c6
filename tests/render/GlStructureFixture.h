#pragma once
// A GL scene whose meshes are structures: scene records with their render-state records bound
// to the renderer, on fresh global packs.
#include "../platform/gfx/GlFixture.h"

#include "core/GV.h"
#include "core/ObjDat.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace atlas::test {

class GlStructureFixture : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        KES::GV::Rebuild();
    }
    void TearDown() override {
        KES::GV::Rebuild();
        GlFixture::TearDown();
    }

    // As the structure object builder leaves it: a material of its own on "MS/MS_Surf_Cullback".
    std::shared_ptr<KES::ObjDat> addStructure(const std::string& name, std::shared_ptr<platform::Mesh> mesh) {
        auto shared = std::make_shared<platform::Material>(platform::Shader::find("MS/MS_Surf_Cullback"));
        auto& object = addMesh(name, std::move(mesh), shared);
        auto od = std::make_shared<KES::ObjDat>();
        od->SOType = KES::SceneObjectType::model3D;
        od->gameObject = object.shared_from_this();
        od->renderer =
            std::static_pointer_cast<platform::Component>(object.getComponent<platform::Renderer>());
        return od;
    }
    // The bounds record's points as the loader computes them: the 8 corners and 6 face centres
    // of the world box, and the same directions on the sphere around it.
    static void setBoundPoints(KES::ObjDat& od) {
        const platform::Bounds box = dynamic_cast<platform::Renderer*>(od.renderer.get())->bounds();
        auto cubical = std::make_shared<std::vector<glm::vec3>>();
        auto spherical = std::make_shared<std::vector<glm::vec3>>();
        const float radius = glm::length(box.extents());
        const auto add = [&](glm::vec3 unit) {
            cubical->push_back(box.center + unit * box.extents());
            spherical->push_back(box.center + glm::normalize(unit) * radius);
        };
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    add({x, y, z});
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                glm::vec3 unit(0.0f);
                unit[axis] = sign;
                add(unit);
            }
        od.AdVSB.Vertex_Cubical_Bounds = cubical;
        od.AdVSB.Vertex_Sferical_Bounds = spherical;
        od.AdVSB.Spherical_Bounds = {box.center, glm::vec3(2.0f * radius)};
        od.AdVSB.Maximun_Bound_Side = std::max({box.size.x, box.size.y, box.size.z});
    }
    static platform::Material& materialOf(const KES::ObjDat& od) {
        return *dynamic_cast<platform::Renderer*>(od.renderer.get())->sharedMaterial();
    }
    std::vector<std::shared_ptr<KES::ObjDat>> structures;
};

} // namespace atlas::test
