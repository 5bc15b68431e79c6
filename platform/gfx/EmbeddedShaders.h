#pragma once
// The GLSL files of data/shaders, built into the program.
#include <string_view>

namespace platform {

// Empty for a file that is not there.
std::string_view embeddedShaderSource(std::string_view fileName);

} // namespace platform
