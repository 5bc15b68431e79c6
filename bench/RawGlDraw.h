/*
 * Draws a fixed list of meshes with plain OpenGL as a baseline for timing. The constructor builds
 * the program and uploads the meshes; after that the camera, matrices and colours stay fixed and
 * only the cut plane can change. Each call of frame sets the GL state, clears the target, draws
 * the meshes in order and returns once the GPU has finished. The vertex arrays, index counts,
 * matrices and colours are parallel lists read at the same index. Construction, drawing and
 * destruction all need the GL context current.
 */
#pragma once
// The reference for drawing: meshes in vertex arrays of their own, drawn by a minimal raw GL loop
// with one small lit program, setting the model matrix and colour per draw, then waiting for the
// GPU. No material system, no per-object state beyond those two. Made with `planeCut`, the
// program discards what a cut plane removes (one plane for the frame, as the surface programs
// keep it) and draws both faces, as the plane-cut surface does.
#include "platform/gfx/Mesh.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RawGlDraw {
  public:
    // One draw per mesh, under models[i] and colors[i]; a mesh may be given more than once.
    RawGlDraw(const std::vector<const platform::Mesh*>& meshes, std::vector<glm::mat4> models,
              std::vector<glm::vec4> colors, const glm::mat4& viewProjection, bool planeCut = false)
        : models_(std::move(models)), colors_(std::move(colors)), viewProjection_(viewProjection),
          planeCut_(planeCut) {
        program_ = glCreateProgram();
        // GLSL wants #version ahead of everything else, so the define can only go between it and
        // the body; that is why the two are separate strings.
        const std::string fragment =
            std::string(kVersion) + (planeCut ? "#define CUT_PLANE 1\n" : "") + kFragment;
        const unsigned vs = compile(GL_VERTEX_SHADER, kVertex),
                       fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        // The shaders are still attached, so this only marks them; GL frees them when the program
        // is deleted.
        glDeleteShader(vs);
        glDeleteShader(fs);
        model_ = glGetUniformLocation(program_, "model");
        normal_ = glGetUniformLocation(program_, "normalMatrix");
        color_ = glGetUniformLocation(program_, "color");
        vp_ = glGetUniformLocation(program_, "viewProjection");
        light_ = glGetUniformLocation(program_, "lightDir");
        plane_ = glGetUniformLocation(program_, "plane");
        // A mesh given twice is uploaded twice. `models` and `colors` need an entry for each mesh,
        // since frame reads them by the mesh's index without a bounds check.
        for (const platform::Mesh* mesh : meshes) {
            vaos_.push_back(upload(*mesh));
            indexCounts_.push_back(static_cast<int>(mesh->indices.size()));
        }
    }
    RawGlDraw(const RawGlDraw&) = delete;
    RawGlDraw& operator=(const RawGlDraw&) = delete;
    ~RawGlDraw() {
        glDeleteVertexArrays(static_cast<int>(vaos_.size()), vaos_.data());
        glDeleteBuffers(static_cast<int>(buffers_.size()), buffers_.data());
        glDeleteProgram(program_);
    }

    // The cut plane of the next frames (a, b, c, d); only with `planeCut`.
    void setPlane(const glm::vec4& plane) { planeValue_ = plane; }

    void frame(unsigned framebuffer, int width, int height) const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        // State left by other GL code would change the result, so it is set again each frame. The
        // depth and colour masks and the scissor test also limit glClear, so they must be set
        // before it.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        if (planeCut_)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(vp_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
        glUniform3f(light_, 0.0f, 0.0f, 1.0f);
        if (planeCut_) glUniform4fv(plane_, 1, glm::value_ptr(planeValue_));
        for (std::size_t i = 0; i < vaos_.size(); ++i) {
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // a scale of (2, 1, 1) multiplies them by (0.5, 1, 1). The model matrix must be
            // invertible.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(models_[i])));
            glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(models_[i]));
            glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(color_, 1, glm::value_ptr(colors_[i]));
            glBindVertexArray(vaos_[i]);
            glDrawElements(GL_TRIANGLES, indexCounts_[i], GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        // Blocks until the GPU is done, so a timer around frame covers the drawing itself and not
        // just the queuing of commands.
        glFinish();
    }

  private:
    static constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
out vec3 worldPos;
void main() {
    worldNormal = normalMatrix * normal;
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    gl_Position = viewProjection * world;
})";

    static constexpr const char* kVersion = "#version 330 core\n";
    // The sign of plane.w settles what happens to a point exactly on the plane, where s is 0:
    // above zero it is discarded, below zero it is kept. With plane.w at 0 every fragment is
    // discarded. The normal is not flipped for back faces, so when both sides are drawn they are
    // lit as the front is, and the 0.2 floor keeps faces turned from the light visible.
    static constexpr const char* kFragment = R"(
in vec3 worldNormal;
in vec3 worldPos;
uniform vec4 color;
uniform vec3 lightDir;
uniform vec4 plane;
out vec4 fragColor;
void main() {
#ifdef CUT_PLANE
    float s = dot(plane.xyz, worldPos) + plane.w;
    if (plane.w > 0.0 ? s <= 0.0 : (plane.w < 0.0 ? s < 0.0 : true)) discard;
#endif
    fragColor = vec4(color.rgb * max(dot(normalize(worldNormal), -lightDir), 0.2), color.a);
})";

    static unsigned compile(GLenum kind, const char* source) {
        const unsigned s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    }

    unsigned upload(const platform::Mesh& mesh) {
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
        channel(b[0], 0, mesh.positions);
        // There must be one normal per position, as both channels are read with the same index.
        channel(b[1], 1, mesh.normals);
        // The vertex array records this binding, so it is made while vao is bound, and frame then
        // has to bind only the vertex array to draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        buffers_.insert(buffers_.end(), b, b + 3);
        return vao;
    }

    std::vector<glm::mat4> models_;
    std::vector<glm::vec4> colors_;
    glm::mat4 viewProjection_;
    bool planeCut_ = false;
    // Until setPlane is called s is y + 0.01, so a cut keeps what lies above y = -0.01.
    glm::vec4 planeValue_{0.0f, 1.0f, 0.0f, 0.01f};
    unsigned program_ = 0;
    // GL reports -1 for a uniform the linked program does not use, as `plane` without the cut, and
    // ignores values sent to that location.
    int model_ = -1, normal_ = -1, color_ = -1, vp_ = -1, light_ = -1, plane_ = -1;
    std::vector<int> indexCounts_;
    std::vector<unsigned> vaos_, buffers_;
};

} // namespace bench
