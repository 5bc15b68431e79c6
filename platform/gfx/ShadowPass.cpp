/*
 * Fits an orthographic camera to the shadow casters, draws their depth into the shared shadow map
 * and returns the matrix and settings for reading it. Each early return hands back a default
 * state, which is off. The map's framebuffer, its viewport and disabled culling are not undone
 * here, so the caller must set its own before drawing on.
 */
#include "platform/gfx/ShadowPass.h"

#include "platform/gfx/DrawList.h"
#include "platform/gfx/GpuMesh.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MaterialBinding.h"
#include "platform/gfx/RenderResources.h"
#include "platform/gfx/Renderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace platform {

namespace {
// `casters` must not be empty, because the first one seeds the box. Starting from a default box
// instead could stretch the result towards the origin.
Bounds casterBounds(const std::vector<DrawItem>& casters) {
    Bounds b = casters.front().renderer->bounds();
    for (const DrawItem& item : casters) {
        const Bounds c = item.renderer->bounds();
        b = Bounds::fromMinMax(glm::min(b.min(), c.min()), glm::max(b.max(), c.max()));
    }
    return b;
}
} // namespace

ShadowState renderShadowMap(const Light& light, RenderResources& resources) {
    ShadowState state;
    if (light.shadows == LightShadows::None) return state;
    const std::vector<DrawItem> casters = DrawList::shadowCasters(light.cullingMask);
    if (casters.empty()) return state;
    ShadowMap& map = resources.shadowMap();
    if (!map.valid()) return state;

    // An orthographic box around every caster, seen along the light.
    const Bounds b = casterBounds(casters);
    const glm::vec3 dir = light.direction();
    // The radius covers the box from any light direction; the floor keeps the projection from
    // collapsing when the extents are zero.
    const float radius = std::max(glm::length(b.extents()), 1e-3f);
    // lookAt breaks down when up runs parallel to the view direction, so a nearly vertical light
    // uses the x axis.
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The eye stands two radii back. With radius 10 it is 20 from the centre, the casters lie
    // between 10 and 30, and the depth range of 5 to 35 leaves a margin at both ends.
    const glm::mat4 view = glm::lookAt(b.center - dir * (radius * 2.0f), b.center, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    const glm::mat4 lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer());
    glViewport(0, 0, map.size(), map.size());
    // glClear obeys the scissor box and the depth mask, so both must be set before it or old depth
    // could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // shells cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    for (const DrawItem& item : casters) {
        const ShaderProgram* program = resources.program(item.shader->variant(), true);
        GpuMesh* gpu = GpuMesh::of(*item.mesh);
        if (!program || !gpu) continue;
        program->use();
        glUniformMatrix4fv(program->location(Builtin::Model), 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix4fv(program->location(Builtin::ViewProjection), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        bindMaterial(*program, *item.material, resources); // the cut applies to shadows too
        gpu->draw();
    }
    GpuMesh::endDraws();
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Maps clip coordinates from -1..1 to 0..1. The scale applies first: -1 becomes -0.5 and then
    // 0, while 1 becomes 0.5 and then 1.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    state.on = true;
    state.soft = light.shadows == LightShadows::Soft;
    state.strength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
    state.bias = light.shadowBias;
    state.matrix = toTexture * lightViewProjection;
    return state;
}

} // namespace platform
