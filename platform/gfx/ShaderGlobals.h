#pragma once
// Values every program sees under a name unless the drawn material holds its own.
#include "platform/gfx/Color.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace platform {

class ShaderGlobals {
  public:
    static void setFloat(std::string_view name, float value);
    static void setVector(std::string_view name, const glm::vec4& value);
    static void setColor(std::string_view name, const Color& value) { setVector(name, value); }
    // nullopt when never set.
    static std::optional<float> findFloat(std::string_view name);
    static std::optional<glm::vec4> findVector(std::string_view name);
    // The global maximum shader level of detail: kept for those who ask, it changes no program.
    static void setMaximumLOD(int lod);
    static int maximumLOD();
    // No globals, maximum level of detail 0.
    static void reset();
};

} // namespace platform
