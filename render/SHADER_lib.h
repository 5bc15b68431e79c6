#pragma once
// Scene-wide values the shaders read, refreshed from the scene packs every few frames.
#include <glm/glm.hpp>

namespace KES::SHADER_lib {

struct ShaderGlobals {
    float MinimaDistancia = 50;
    float Calibre = 100;
    float Calibre2 = 1;
    glm::vec3 WorldSpaceCameraPos{0.0f};
    int refreshes = 0; // how many times they were set
};

ShaderGlobals& Globals();
// The attenuation globals from the current scene's packs.
void SetShaderGlobalProperties();

} // namespace KES::SHADER_lib
