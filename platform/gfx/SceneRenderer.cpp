/*
 * Draws the scene's cameras with OpenGL. For each camera, drawCamera() gathers the lights, renders
 * the shadow map, binds and clears the target, then passes the camera's draw list to drawLists().
 * Opaque items are drawn grouped by variant and material, and transparent ones after them in list
 * order with blending. A Submission lives for one camera and remembers what it has already sent to
 * GL, so other code must not change that state between its draws. Counts gather in g_stats until
 * the next drawFrame().
 */
#include "platform/gfx/SceneRenderer.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GpuMesh.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MaterialBinding.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/RenderResources.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/ShaderProgram.h"
#include "platform/gfx/ShadowPass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {
DrawStats g_stats;
// Sizes the arrays in setLights(); shadowIndexOf() stops at the same count, so its index never
// points past the lights sent.
constexpr int kMaxLights = 8;

struct View {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
};

// Gathered afresh for each drawCamera() call, with pointers that do not own the lights. Without a
// shadow light the shadow state keeps its defaults.
struct SceneLights {
    std::vector<Light*> lights;
    Light* shadowLight = nullptr;
    ShadowState shadow;
};

// Names the side that stays visible, not the side that is culled.
enum class Faces { Both, Front, Back };

// What the GL state holds while one camera's lists are drawn, so that each uniform and each
// material is set only when it changes. Uniform values belong to their program and stay across
// program switches; texture units are shared by all, so the bound material is one for all.
class Submission {
  public:
    Submission(const View& view, const SceneLights& lights, RenderResources& resources)
        : view_(view), lights_(lights), resources_(resources) {}

    void draw(const DrawItem& item, Faces faces) {
        GpuMesh* gpu = GpuMesh::of(*item.mesh);
        if (!gpu) return;
        const MaterialTextures& textures = texturesOf(*item.material);
        const bool bump = textures.bump;
        // Tangents count only together with a bump map, and a shadow only when its light reaches
        // this item, so the same material can draw with different programs.
        SurfaceInputs inputs{gpu->hasUv(), gpu->hasTangents() && bump, shadowIndexOf(item) >= 0};
        inputs.mainTexture = textures.main;
        inputs.overlayTexture = textures.overlay;
        inputs.matCapTexture = textures.matCap;
        inputs.specular = textures.specular;
        inputs.reflections = textures.reflections;
        inputs.fresnel = textures.fresnel;
        inputs.grading = textures.grading;
        inputs.fade = textures.fade;
        const ShaderProgram* p = resources_.program(item.shader->variant(), false, inputs);
        if (!p) return;
        ProgramState& state = use(*p);
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) multiplies a normal's x by 0.5, not 2. The model must be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(p->location(Builtin::Model), 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(p->location(Builtin::NormalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        // The view stays fixed for the life of the Submission, so each program needs it only once.
        if (!state.framed) setView(*p);
        state.framed = true;
        const int lightKey = lightKeyOf(item);
        // The initial key of -1 matches no real key, which run from 0 to 63, so a program's first
        // draw sends the lights.
        if (state.lightKey != lightKey) setLights(*p, item);
        state.lightKey = lightKey;
        // A new program needs the material's uniforms even when the material stays the same:
        // programs A, B, A with one material bind it three times.
        if (boundProgram_ != p || boundMaterial_ != item.material.get()) {
            bindMaterial(*p, *item.material, resources_);
            boundProgram_ = p;
            boundMaterial_ = item.material.get();
        }
        // Without a bump map, meshes with and without tangents can share a program, so this value
        // may change while program and material stay the same.
        p->setInt(p->location(Builtin::HasTangents), gpu->hasTangents() ? 1 : 0);
        p->setInt(p->location(Builtin::HasBumpMap), bump ? 1 : 0);
        // Front faces wind clockwise on screen; a mirroring transform turns them round.
        const int front = glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW;
        if (front != frontFace_) glFrontFace(static_cast<GLenum>(front));
        frontFace_ = front;
        setFaces(faces);
        gpu->draw();
        // Counts passes, not items: a two-sided transparent item goes through here twice and adds
        // its triangles twice.
        ++g_stats.drawCalls;
        g_stats.triangles += item.mesh->triangleCount();
    }

  private:
    struct ProgramState {
        const ShaderProgram* program = nullptr;
        bool framed = false;
        int lightKey = -1;
    };

    // The program must be in use before any uniform is set, as glUniform calls write to the
    // current one. The returned reference points into programs_ and holds only until a later call
    // adds an entry.
    ProgramState& use(const ShaderProgram& p) {
        if (used_ != &p) p.use();
        used_ = &p;
        for (ProgramState& s : programs_)
            if (s.program == &p) return s;
        programs_.push_back({&p});
        return programs_.back();
    }

    // The lights an item sees depend only on its layer and whether it receives shadows.
    static int lightKeyOf(const DrawItem& item) {
        // Layer 3 gives 7 with shadows received and 6 without; the mask keeps the layer in 0 to
        // 31.
        return static_cast<int>(static_cast<unsigned>(item.layer) & 31u) * 2 +
               (item.renderer->receiveShadows ? 1 : 0);
    }

    void setView(const ShaderProgram& p) const {
        glUniformMatrix4fv(p.location(Builtin::ViewProjection), 1, GL_FALSE,
                           glm::value_ptr(view_.viewProjection));
        glUniformMatrix4fv(p.location(Builtin::View), 1, GL_FALSE, glm::value_ptr(view_.view));
        glUniform3fv(p.location(Builtin::CameraPos), 1, glm::value_ptr(view_.position));
        glUniform3fv(p.location(Builtin::CameraForward), 1, glm::value_ptr(view_.forward));
        glUniform1i(p.location(Builtin::Orthographic), view_.orthographic ? 1 : 0);
    }

    // Where the shadowing light is among the lights the item sees; -1 when no shadow falls on it.
    int shadowIndexOf(const DrawItem& item) const {
        // Counts lights in the same order and with the same mask test as setLights(), so the index
        // fits the arrays sent there. If the second of three lights is masked out and the third
        // casts the shadow, the result is 1.
        if (!lights_.shadow.on || !item.renderer->receiveShadows) return -1;
        int count = 0;
        const uint32_t bit = 1u << (static_cast<unsigned>(item.layer) & 31u);
        for (Light* light : lights_.lights) {
            if (count == kMaxLights) break;
            if (!(light->cullingMask & bit)) continue;
            if (light == lights_.shadowLight) return count;
            ++count;
        }
        return -1;
    }

    // Which of the textures the programs read the material has (the others are defaults), and
    // which terms its values leave unchanged.
    struct MaterialTextures {
        bool bump = false, main = true, overlay = true, matCap = true;
        bool specular = true, reflections = true, fresnel = true, grading = true, fade = true;
    };

    // Looked up again only when the material's address changes, so a material must keep its values
    // while the lists are drawn. The result refers to one shared member that the next material
    // overwrites.
    const MaterialTextures& texturesOf(const Material& material) {
        if (texturesOf_ != &material) {
            textures_.bump = material.getTexture("_BumpMap") != nullptr;
            textures_.main = material.getTexture("_MainTex") != nullptr;
            textures_.overlay = material.getTexture("_OverlayTex") != nullptr;
            textures_.matCap = material.getTexture("_MatCap2") != nullptr;
            textures_.specular = boundFloat(material, "_Specular") > 0.0f;
            // Needs the matcap texture as well as a nonzero strength.
            textures_.reflections = textures_.matCap && boundFloat(material, "_Potencia_reflections") != 0.0f;
            textures_.fresnel = boundFloat(material, "_Fresnel_Negro") > 0.0f;
            // Brightness 0 with contrast 1 and saturation 1 is the neutral setting; a change in
            // one of them is enough to turn grading on.
            textures_.grading = boundFloat(material, "_Brillo") != 0.0f ||
                                boundFloat(material, "_Contraste") != 1.0f ||
                                boundFloat(material, "_Saturacion") != 1.0f;
            textures_.fade = boundFloat(material, "_LERPEDCalibre") > 0.0f;
        }
        texturesOf_ = &material;
        return textures_;
    }

    void setLights(const ShaderProgram& p, const DrawItem& item) const {
        glm::vec3 dirs[kMaxLights], colors[kMaxLights];
        int count = 0;
        const int shadowIndex = shadowIndexOf(item);
        const uint32_t bit = 1u << (static_cast<unsigned>(item.layer) & 31u);
        for (Light* light : lights_.lights) {
            if (count == kMaxLights) break;
            if (!(light->cullingMask & bit)) continue;
            dirs[count] = light->direction();
            colors[count] = glm::vec3(light->color) * light->intensity;
            ++count;
        }
        glUniform1i(p.location(Builtin::LightCount), count);
        // With no lights the arrays hold nothing to send, and the count of 0 already sent stands
        // for them.
        if (count > 0) {
            glUniform3fv(p.location(Builtin::LightDir), count, glm::value_ptr(dirs[0]));
            glUniform3fv(p.location(Builtin::LightColor), count, glm::value_ptr(colors[0]));
        }
        glUniform3fv(p.location(Builtin::Ambient), 1, glm::value_ptr(glm::vec3(Light::ambient())));
        glUniform1i(p.location(Builtin::ShadowLight), shadowIndex);
        glUniform1i(p.location(Builtin::ShadowSoft), lights_.shadow.soft ? 1 : 0);
        glUniform1f(p.location(Builtin::ShadowStrength), lights_.shadow.strength);
        glUniform1f(p.location(Builtin::ShadowBias), lights_.shadow.bias);
        glUniformMatrix4fv(p.location(Builtin::ShadowMatrix), 1, GL_FALSE,
                           glm::value_ptr(lights_.shadow.matrix));
        // drawCamera() binds the shadow map to this unit before the lists are drawn.
        glUniform1i(p.location(Builtin::ShadowMap), kShadowMapUnit);
    }

    void setFaces(Faces faces) {
        // faces_ starts empty and so equals no value, which makes the first call set the GL state.
        if (faces == faces_) return;
        faces_ = faces;
        if (faces == Faces::Both) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        // glCullFace() takes the side to discard, hence the opposite of the one asked for.
        glCullFace(faces == Faces::Front ? GL_BACK : GL_FRONT);
    }

    const View& view_;
    const SceneLights& lights_;
    RenderResources& resources_;
    std::vector<ProgramState> programs_;
    const ShaderProgram* used_ = nullptr;
    const ShaderProgram* boundProgram_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    const Material* texturesOf_ = nullptr;
    MaterialTextures textures_;
    int frontFace_ = -1;
    std::optional<Faces> faces_;
};

// The opaque items grouped by program, then by material, each group where its first item was:
// fewer switches, and the same order run after run.
std::vector<const DrawItem*> groupedOpaque(const DrawList& list) {
    struct Keyed {
        const DrawItem* item;
        int program, material;
    };
    // By variant: the programs a variant draws with differ only in the inputs each draw reads.
    std::vector<ShaderVariant> programs;
    // Materials are numbered by first appearance rather than ordered by address, which could
    // differ between runs.
    std::unordered_map<const Material*, int> materials;
    std::vector<Keyed> keyed;
    keyed.reserve(list.opaque.size());
    for (const DrawItem& item : list.opaque) {
        const ShaderVariant& p = item.shader->variant();
        auto found = std::find(programs.begin(), programs.end(), p);
        // insert() may move the storage, so the iterator is taken again from its result.
        if (found == programs.end()) found = programs.insert(programs.end(), p);
        const int material =
            materials.emplace(item.material.get(), static_cast<int>(materials.size())).first->second;
        keyed.push_back({&item, static_cast<int>(found - programs.begin()), material});
    }
    // Items keyed (0,0), (1,1), (0,2), (0,0) come out as first, fourth, third, second. The sort is
    // stable, so items with equal keys keep their list order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.program != b.program ? a.program < b.program : a.material < b.material;
    });
    std::vector<const DrawItem*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(k.item);
    return out;
}

void clearTarget(const Camera& camera, const glm::ivec4& r) {
    if (camera.clearFlags == ClearFlags::Nothing) return;
    // glClear() ignores the viewport but obeys the scissor box, which limits the clear to this
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z, r.w);
    // With depth writes off, glClear() would leave the depth buffer as it was.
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
    // Fragments at a depth equal to the stored one pass, so of two coinciding opaque surfaces the
    // later drawn one shows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Submission submission(view, lights, resources);
    for (const DrawItem* item : groupedOpaque(list))
        submission.draw(*item, item->shader->variant().cullBack ? Faces::Front : Faces::Both);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but write none, so they do
    // not hide each other.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : list.transparent) {
        // The far side first, so that the near side blends over it.
        if (!item.shader->variant().cullBack) submission.draw(item, Faces::Back);
        submission.draw(item, Faces::Front);
    }
    GpuMesh::endDraws();
    // Puts back the state changed above; depth writes matter most, as a later depth clear depends
    // on them.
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
        // A camera whose target cannot be made is skipped rather than drawn to the screen.
        if (!camera.targetTexture->create()) return;
        target = camera.targetTexture->framebuffer();
    }
    SceneLights lights;
    lights.lights = Light::activeLights();
    lights.shadowLight = Light::shadowLight(lights.lights);
    // Done before the target and viewport are set below, so bindings changed by the shadow pass do
    // not affect the camera's drawing.
    if (lights.shadowLight) lights.shadow = renderShadowMap(*lights.shadowLight, resources);
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, lights.shadow.on ? resources.shadowMap().texture() : 0);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const glm::ivec4 r = camera.pixelRect();
    glViewport(r.x, r.y, r.z, r.w);
    clearTarget(camera, r);

    View view;
    view.view = camera.worldToCameraMatrix();
    // The product applies right to left: world to camera space first, then the projection.
    view.viewProjection = camera.projectionMatrix() * view.view;
    view.position = camera.position();
    view.forward = camera.forward();
    view.orthographic = camera.orthographic;
    drawLists(DrawList::forCamera(camera), view, lights, resources);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    ++g_stats.cameras;
}

void SceneRenderer::drawFrame() {
    // Reset before the context check, so the counts read zero when there is no context.
    g_stats = DrawStats{};
    GlContext* ctx = GlContext::current();
    if (!ctx) return;
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    glViewport(0, 0, ctx->width(), ctx->height());
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Render textures are filled first, so that cameras on the screen can show this frame's
    // content.
    for (Camera* c : cameras)
        if (c->targetTexture) drawCamera(*c);
    for (Camera* c : cameras)
        if (!c->targetTexture) drawCamera(*c);
}

} // namespace platform
