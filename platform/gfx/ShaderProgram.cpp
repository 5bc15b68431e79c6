/*
 * Builds a GL program from the two embedded surface sources, with a head of defines that switches
 * features per variant, pass and inputs. The constructor compiles, links and then looks up the
 * uniform locations, so it needs a current GL context. Afterwards the setters send a value only if
 * it differs from the one recorded for that location. When the build fails, program_ stays 0 and
 * the location lists stay empty, so check valid() before using them.
 */
#include "platform/gfx/ShaderProgram.h"

#include "platform/base/Log.h"
#include "platform/gfx/EmbeddedShaders.h"
#include "platform/gfx/ShaderProperties.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <iterator>

namespace platform {

namespace {
// The version line must come first, as GLSL demands. Inputs are stated by their absence: default
// SurfaceInputs add no define, and each one switched off adds its NO_ line.
std::string defines(const ShaderVariant& v, bool shadowPass, SurfaceInputs inputs) {
    std::string d = "#version 330 core\n";
    if (shadowPass) d += "#define SHADOW_PASS 1\n";
    if (!inputs.uv) d += "#define NO_UV_INPUT 1\n";
    if (!inputs.tangent) d += "#define NO_TANGENT_INPUT 1\n";
    if (!inputs.shadow) d += "#define NO_SHADOW_INPUT 1\n";
    if (!inputs.mainTexture) d += "#define NO_MAIN_TEXTURE 1\n";
    if (!inputs.overlayTexture) d += "#define NO_OVERLAY_TEXTURE 1\n";
    if (!inputs.matCapTexture) d += "#define NO_MATCAP_TEXTURE 1\n";
    if (!inputs.specular) d += "#define NO_SPECULAR 1\n";
    if (!inputs.reflections) d += "#define NO_REFLECTIONS 1\n";
    if (!inputs.fresnel) d += "#define NO_FRESNEL 1\n";
    if (!inputs.grading) d += "#define NO_GRADING 1\n";
    if (!inputs.fade) d += "#define NO_FADE 1\n";
    if (v.flat) d += "#define FLAT 1\n";
    if (v.transparent) d += "#define TRANSPARENT 1\n";
    switch (v.cut) {
    case ShaderCut::None:
        break;
    case ShaderCut::Plane:
        d += "#define CUT_PLANE 1\n";
        break;
    case ShaderCut::Sphere:
        d += "#define CUT_SPHERE 1\n";
        break;
    case ShaderCut::Both:
        d += "#define CUT_BOTH 1\n";
        break;
    }
    return d;
}

// Returns 0 on failure and appends the GL message to `log`, so one string can gather the messages
// of both stages.
GLuint compile(GLenum stage, const std::string& head, std::string_view body, std::string& log) {
    // The #line directive restarts the numbering after the head, so line numbers in GL messages
    // match the embedded source whatever defines were added.
    const std::string text = head + "#line 1\n" + std::string(body);
    const char* source = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

ShaderProgram::ShaderProgram(const ShaderVariant& variant, bool shadowPass, SurfaceInputs inputs) {
    const std::string head = defines(variant, shadowPass, inputs);
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, head, embeddedShaderSource("surface.vert"), log);
    // Compiled even when the vertex stage failed, so the log shows the errors of both.
    GLuint fs = compile(GL_FRAGMENT_SHADER, head, embeddedShaderSource("surface.frag"), log);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buffer[2048] = {};
            glGetProgramInfoLog(program_, sizeof buffer, nullptr, buffer);
            log += buffer;
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader still attached to the program is only marked here; GL frees it together with the
    // program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) {
        Log::error("Shader program failed to build: " + log);
        return;
    }
    // The names must stand in the order of Builtin, since location() indexes by the enum value.
    // The assertion below checks the number of names, not their order.
    const char* builtinNames[] = {"uModel",          "uNormalMatrix", "uViewProjection", "uShadowMatrix",
                                  "uView",           "uCameraPos",    "uCameraForward",  "uOrthographic",
                                  "uHasTangents",    "uHasBumpMap",   "uLightCount",     "uLightDir",
                                  "uLightColor",     "uAmbient",      "uShadowLight",    "uShadowSoft",
                                  "uShadowStrength", "uShadowBias",   "uShadowMap"};
    static_assert(std::size(builtinNames) == static_cast<std::size_t>(Builtin::Count));
    for (std::size_t i = 0; i < std::size(builtinNames); ++i)
        builtins_[i] = glGetUniformLocation(program_, builtinNames[i]);
    // Both lists get one entry per property, so an index into the table fits them too. For
    // "_MainTex" the second list holds the location of "_MainTex_ST"; for floats and vectors it
    // holds -1.
    for (const ShaderProperty& p : shaderProperties()) {
        propertyLocations_.push_back(glGetUniformLocation(program_, p.name));
        scaleLocations_.push_back(p.kind == PropertyKind::Texture
                                      ? glGetUniformLocation(program_, (std::string(p.name) + "_ST").c_str())
                                      : -1);
    }
}

ShaderProgram::~ShaderProgram() {
    // Programs die with their context (RenderResources is destroyed while it is current).
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

// Records `value` as held at `location`; false when it was held already.
bool ShaderProgram::holds(int location, const void* value, std::size_t size) const {
    // `location` must not be negative: -1 would turn into a huge index. The setters test for that
    // first.
    const auto at = static_cast<std::size_t>(location);
    // The record grows on demand: location 5 makes room for six entries, and the new ones start as
    // not known.
    if (at >= held_.size()) held_.resize(at + 1);
    Held& h = held_[at];
    // Words beyond `size` stay zero, so a float compares by its first word alone. `size` may be at
    // most 16 bytes. Comparing bits means that 0.0 and -0.0 count as different, while a NaN equals
    // the same NaN and is not sent again.
    std::array<uint32_t, 4> bits{};
    std::memcpy(bits.data(), value, size);
    if (h.known && h.bits == bits) return true;
    h = {true, bits};
    return false;
}

// The value is recorded before it is sent, so if another program were in use the record would be
// wrong and later calls would skip the upload. A uniform set here must not also be set by a direct
// glUniform call, which the record would not see.
void ShaderProgram::setFloat(int location, float value) const {
    if (location >= 0 && !holds(location, &value, sizeof value)) glUniform1f(location, value);
}

void ShaderProgram::setInt(int location, int value) const {
    if (location >= 0 && !holds(location, &value, sizeof value)) glUniform1i(location, value);
}

void ShaderProgram::setVector(int location, const glm::vec4& value) const {
    static_assert(sizeof(glm::vec4) == 4 * sizeof(uint32_t));
    if (location >= 0 && !holds(location, &value, sizeof value))
        glUniform4fv(location, 1, glm::value_ptr(value));
}

} // namespace platform
