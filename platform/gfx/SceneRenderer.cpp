#include "platform/gfx/SceneRenderer.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GpuMesh.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MaterialBinding.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/RenderResources.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/ShadowPass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace platform {

namespace {
DrawStats g_stats;
constexpr int kMaxLights = 8;

struct View {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
};

struct SceneLights {
    std::vector<Light*> lights;
    Light* shadowLight = nullptr;
    ShadowState shadow;
};

enum class Faces { Both, Front, Back };

void setLights(const ShaderProgram& p, const SceneLights& scene, const DrawItem& item) {
    glm::vec3 dirs[kMaxLights], colors[kMaxLights];
    int count = 0, shadowIndex = -1;
    const uint32_t bit = 1u << (static_cast<unsigned>(item.layer) & 31u);
    for (Light* light : scene.lights) {
        if (count == kMaxLights) break;
        if (!(light->cullingMask & bit)) continue;
        if (light == scene.shadowLight && scene.shadow.on && item.renderer->receiveShadows)
            shadowIndex = count;
        dirs[count] = light->direction();
        colors[count] = glm::vec3(light->color) * light->intensity;
        ++count;
    }
    glUniform1i(p.location(Builtin::LightCount), count);
    if (count > 0) {
        glUniform3fv(p.location(Builtin::LightDir), count, glm::value_ptr(dirs[0]));
        glUniform3fv(p.location(Builtin::LightColor), count, glm::value_ptr(colors[0]));
    }
    glUniform3fv(p.location(Builtin::Ambient), 1, glm::value_ptr(glm::vec3(Light::ambient())));
    glUniform1i(p.location(Builtin::ShadowLight), shadowIndex);
    glUniform1i(p.location(Builtin::ShadowSoft), scene.shadow.soft ? 1 : 0);
    glUniform1f(p.location(Builtin::ShadowStrength), scene.shadow.strength);
    glUniform1f(p.location(Builtin::ShadowBias), scene.shadow.bias);
    glUniformMatrix4fv(p.location(Builtin::ShadowMatrix), 1, GL_FALSE, glm::value_ptr(scene.shadow.matrix));
    glUniform1i(p.location(Builtin::ShadowMap), kShadowMapUnit);
}

void setFaces(Faces faces) {
    if (faces == Faces::Both) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(faces == Faces::Front ? GL_BACK : GL_FRONT);
}

void drawItem(const DrawItem& item, const View& view, const SceneLights& lights, RenderResources& resources,
              Faces faces) {
    const ShaderProgram* p = resources.program(item.shader->variant(), false);
    GpuMesh* gpu = GpuMesh::of(*item.mesh);
    if (!p || !gpu) return;
    p->use();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(p->location(Builtin::Model), 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(p->location(Builtin::NormalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniformMatrix4fv(p->location(Builtin::ViewProjection), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(p->location(Builtin::View), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniform3fv(p->location(Builtin::CameraPos), 1, glm::value_ptr(view.position));
    glUniform3fv(p->location(Builtin::CameraForward), 1, glm::value_ptr(view.forward));
    glUniform1i(p->location(Builtin::Orthographic), view.orthographic ? 1 : 0);
    setLights(*p, lights, item);
    const bool bump = bindMaterial(*p, *item.material, resources);
    glUniform1i(p->location(Builtin::HasTangents), gpu->hasTangents() ? 1 : 0);
    glUniform1i(p->location(Builtin::HasBumpMap), bump ? 1 : 0);
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    setFaces(faces);
    gpu->draw();
    ++g_stats.drawCalls;
    g_stats.triangles += item.mesh->triangleCount();
}

void clearTarget(const Camera& camera, const glm::ivec4& r) {
    if (camera.clearFlags == ClearFlags::Nothing) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z, r.w);
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == ClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

void drawLists(const DrawList& list, const View& view, const SceneLights& lights,
               RenderResources& resources) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : list.opaque)
        drawItem(item, view, lights, resources, item.shader->variant().cullBack ? Faces::Front : Faces::Both);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : list.transparent) {
        // The far side first, so that the near side blends over it.
        if (!item.shader->variant().cullBack) drawItem(item, view, lights, resources, Faces::Back);
        drawItem(item, view, lights, resources, Faces::Front);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}
} // namespace

const DrawStats& SceneRenderer::stats() {
    return g_stats;
}

void SceneRenderer::drawCamera(Camera& camera) {
    GlContext* ctx = GlContext::current();
    if (!ctx) return;
    RenderResources& resources = ctx->resources();
    unsigned target = ctx->screenFramebuffer();
    if (camera.targetTexture) {
        if (!camera.targetTexture->create()) return;
        target = camera.targetTexture->framebuffer();
    }
    SceneLights lights;
    lights.lights = Light::activeLights();
    lights.shadowLight = Light::shadowLight();
    if (lights.shadowLight) lights.shadow = renderShadowMap(*lights.shadowLight, resources);
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, lights.shadow.on ? resources.shadowMap().texture() : 0);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const glm::ivec4 r = camera.pixelRect();
    glViewport(r.x, r.y, r.z, r.w);
    clearTarget(camera, r);

    View view;
    view.view = camera.worldToCameraMatrix();
    view.viewProjection = camera.projectionMatrix() * view.view;
    view.position = camera.position();
    view.forward = camera.forward();
    view.orthographic = camera.orthographic;
    drawLists(DrawList::forCamera(camera), view, lights, resources);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    ++g_stats.cameras;
}

void SceneRenderer::drawFrame() {
    g_stats = DrawStats{};
    GlContext* ctx = GlContext::current();
    if (!ctx) return;
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    glViewport(0, 0, ctx->width(), ctx->height());
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* c : cameras)
        if (c->targetTexture) drawCamera(*c);
    for (Camera* c : cameras)
        if (!c->targetTexture) drawCamera(*c);
}

} // namespace platform
