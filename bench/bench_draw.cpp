// Draw submission: 3,000 cubes of 12 triangles, each its own mesh, under two programs and 40
// materials handed out in turn (so that neighbours in the scene never share a material), drawn by
// the scene renderer through one camera with one light. Beside it, on the same headless context
// and in the same run, the reference: a minimal raw GL loop over 3,000 vertex arrays of the same
// cubes with one small lit program, setting the model matrix and colour per draw. Both wait for
// the GPU at the end of each frame. The picture is kept small so that the figure is the cost of
// submitting, not of shading.
#include "SameRun.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kSize = 64;
constexpr int kDraws = 3000;
constexpr int kMaterials = 40;
constexpr int kColumns = 60;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 lightDir;
out vec4 fragColor;
void main() {
    fragColor = vec4(color.rgb * max(dot(normalize(worldNormal), -lightDir), 0.2), color.a);
})";

unsigned compile(GLenum kind, const char* source) {
    const unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The reference: the same cubes in vertex arrays of its own, one program, no material system.
class RawLoop {
  public:
    explicit RawLoop(const std::vector<glm::mat4>& models, const std::vector<glm::vec4>& colors,
                     const Mesh& cube, const glm::mat4& viewProjection)
        : models_(models), colors_(colors), viewProjection_(viewProjection) {
        program_ = glCreateProgram();
        const unsigned vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        glDeleteShader(vs);
        glDeleteShader(fs);
        model_ = glGetUniformLocation(program_, "model");
        normal_ = glGetUniformLocation(program_, "normalMatrix");
        color_ = glGetUniformLocation(program_, "color");
        vp_ = glGetUniformLocation(program_, "viewProjection");
        light_ = glGetUniformLocation(program_, "lightDir");
        indexCount_ = static_cast<int>(cube.indices.size());
        for (std::size_t i = 0; i < models.size(); ++i)
            vaos_.push_back(upload(cube));
    }
    ~RawLoop() {
        glDeleteVertexArrays(static_cast<int>(vaos_.size()), vaos_.data());
        glDeleteBuffers(static_cast<int>(buffers_.size()), buffers_.data());
        glDeleteProgram(program_);
    }

    void frame(unsigned framebuffer) const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kSize, kSize);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(vp_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
        glUniform3f(light_, 0.0f, 0.0f, 1.0f);
        for (std::size_t i = 0; i < vaos_.size(); ++i) {
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(models_[i])));
            glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(models_[i]));
            glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(color_, 1, glm::value_ptr(colors_[i]));
            glBindVertexArray(vaos_[i]);
            glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glFinish();
    }

  private:
    unsigned upload(const Mesh& cube) {
        unsigned vao = 0, b[3] = {0, 0, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(3, b);
        glBindVertexArray(vao);
        const auto channel = [&](unsigned buffer, int attribute, const std::vector<glm::vec3>& v) {
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<long>(v.size() * sizeof(glm::vec3)), v.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(static_cast<unsigned>(attribute));
            glVertexAttribPointer(static_cast<unsigned>(attribute), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        };
        channel(b[0], 0, cube.positions);
        channel(b[1], 1, cube.normals);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(cube.indices.size() * sizeof(uint32_t)),
                     cube.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        buffers_.insert(buffers_.end(), b, b + 3);
        return vao;
    }

    const std::vector<glm::mat4>& models_;
    const std::vector<glm::vec4>& colors_;
    glm::mat4 viewProjection_;
    unsigned program_ = 0;
    int model_ = -1, normal_ = -1, color_ = -1, vp_ = -1, light_ = -1;
    int indexCount_ = 0;
    std::vector<unsigned> vaos_, buffers_;
};

void BM_Draws_vs_RawGl(benchmark::State& state) {
    resetGraphics();
    auto context = GlContext::createHeadless(kSize, kSize);
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Scene& scene = Scene::current();
    auto cameraObject = scene.createObject("Camera");
    cameraObject->transform.position = {0.0f, 0.0f, -60.0f};
    auto camera = cameraObject->addComponent<Camera>();
    camera->isMain = true;
    scene.createObject("Light")->addComponent<Light>();

    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < kMaterials; ++i) {
        auto m =
            std::make_shared<Material>(Shader::find(i % 2 ? "SUPERSHADER_CullBack" : "MS/MS_Surf_Cullback"));
        m->setColor("_Color", {0.2f + 0.02f * static_cast<float>(i), 0.5f, 0.8f, 1.0f});
        materials.push_back(std::move(m));
    }
    std::vector<glm::mat4> models;
    std::vector<glm::vec4> colors;
    const auto cube = Primitives::cube();
    for (int i = 0; i < kDraws; ++i) {
        auto object = scene.createObject("Cube " + std::to_string(i));
        object->transform.position = {static_cast<float>(i % kColumns) - kColumns / 2.0f,
                                      static_cast<float>(i / kColumns) - kDraws / kColumns / 2.0f, 0.0f};
        object->transform.scale = glm::vec3(0.8f);
        object->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(*cube);
        const auto& material = materials[static_cast<std::size_t>(i % kMaterials)];
        object->addComponent<Renderer>()->setSharedMaterial(material);
        models.push_back(object->localToWorld());
        colors.push_back(glm::vec4(material->getColor("_Color")));
    }
    scene.start();
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    RawLoop raw(models, colors, *cube, viewProjection);
    const unsigned screen = context->screenFramebuffer();

    bench::compare(
        state,
        [&] {
            SceneRenderer::drawFrame();
            glFinish();
        },
        [&] { raw.frame(screen); }, 1, kDraws);
    state.counters["draws"] = SceneRenderer::stats().drawCalls;
    Scene::reset();
    context.reset();
    resetGraphics();
}

} // namespace

BENCHMARK(BM_Draws_vs_RawGl)->Unit(benchmark::kMillisecond)->Iterations(40);
