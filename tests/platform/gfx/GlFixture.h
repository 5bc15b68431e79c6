#pragma once
// A fresh platform with a small headless GL context and helpers to put a camera, a light and
// meshes in the scene. Skips the test where no EGL device exists.
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <memory>
#include <string>

namespace atlas::test {

class GlFixture : public FreshPlatform {
  protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        FreshPlatform::SetUp();
        platform::resetGraphics();
        context = platform::GlContext::createHeadless(kSize, kSize);
        if (!context) GTEST_SKIP() << "no EGL device with an OpenGL 3.3 core context";
    }
    void TearDown() override {
        platform::Scene::reset();
        context.reset();
        platform::resetGraphics();
        FreshPlatform::TearDown();
    }

    // An orthographic camera at z = -5 looking along +z, showing y in [-size, size].
    platform::Camera& addCamera(float size = 1.0f, platform::Color background = {0.0f, 0.0f, 0.0f, 1.0f}) {
        auto object = platform::Scene::current().createObject("Camera");
        object->transform.position = {0.0f, 0.0f, -5.0f};
        auto camera = object->addComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = size;
        camera->backgroundColor = background;
        camera->isMain = true;
        return *camera;
    }

    // A white directional light shining along `direction`.
    platform::Light& addLight(glm::vec3 direction, float intensity = 1.0f) {
        auto object = platform::Scene::current().createObject("Light");
        object->transform.rotation = glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(direction));
        auto light = object->addComponent<platform::Light>();
        light->intensity = intensity;
        return *light;
    }

    platform::SceneObject& addMesh(const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                                   std::shared_ptr<platform::Material> material) {
        auto object = platform::Scene::current().createObject(name);
        object->addComponent<platform::MeshFilter>()->mesh = std::move(mesh);
        object->addComponent<platform::Renderer>()->setSharedMaterial(std::move(material));
        return *object;
    }

    static std::shared_ptr<platform::Material> material(const char* shader, platform::Color color) {
        auto m = std::make_shared<platform::Material>(platform::Shader::find(shader));
        m->setColor("_Color", color);
        return m;
    }

    static platform::Image drawFrame() {
        platform::SceneRenderer::drawFrame();
        return platform::ReadBack::readImage();
    }

    // Pixel (x, y) counted from the top left, as in the picture.
    static glm::ivec4 pixel(const platform::Image& image, int x, int y) {
        const uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<platform::GlContext> context;
};

} // namespace atlas::test
