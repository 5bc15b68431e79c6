#pragma once
// Fresh global packs and scene objects with a renderer whose material is shared, as the
// structure object builder leaves them, so that tests see what reaches the object's own copy.
#include "support/system/FreshGlobals.h"

#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/Scene.h"

#include <memory>

namespace atlas::test {

class SceneObjectFixture : public FreshGlobals {
  protected:
    std::shared_ptr<KES::ObjDat> makeObject(KES::SceneObjectType type = KES::SceneObjectType::model3D,
                                            const char* shader = "MS/MS_Surf_Cullback") {
        auto od = std::make_shared<KES::ObjDat>();
        od->SOType = type;
        auto object = platform::Scene::current().createObject("Structure");
        auto renderer = object->addComponent<platform::Renderer>();
        renderer->setSharedMaterial(sharedMaterial(shader));
        od->gameObject = object;
        od->renderer = std::shared_ptr<platform::Component>(renderer);
        return od;
    }
    // An object record with no scene parts at all.
    static std::shared_ptr<KES::ObjDat> makeBareObject() { return std::make_shared<KES::ObjDat>(); }

    static std::shared_ptr<platform::Material> sharedMaterial(const char* shader) {
        return std::make_shared<platform::Material>(platform::Shader::find(shader));
    }
    static platform::Renderer& rendererOf(const KES::ObjDat& od) {
        return *dynamic_cast<platform::Renderer*>(od.renderer.get());
    }
    // The material the object draws with.
    static platform::Material& drawn(const KES::ObjDat& od) { return *rendererOf(od).sharedMaterial(); }
    static std::string shaderName(const KES::ObjDat& od) {
        const auto& shader = drawn(od).shader();
        return shader ? shader->name() : "";
    }
    static KES::GV_packs::ObjDatArray& inPlay() { return KES::GV::get().STAGEs.main.GOs.InPlay; }
};

} // namespace atlas::test
