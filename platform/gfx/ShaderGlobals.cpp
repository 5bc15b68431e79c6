/*
 * Holds process-wide shader values in two separate maps, one for floats and one for vectors, plus
 * the level of detail number. A float and a vector may therefore share a name without replacing
 * each other. There is no locking.
 */
#include "platform/gfx/ShaderGlobals.h"

#include <map>
#include <string>

namespace platform {

namespace {
// The map is made on first use, so static initialisers in other files can already set values.
std::map<std::string, float, std::less<>>& floats() {
    static std::map<std::string, float, std::less<>> values;
    return values;
}
std::map<std::string, glm::vec4, std::less<>>& vectors() {
    static std::map<std::string, glm::vec4, std::less<>> values;
    return values;
}
int g_maximumLOD = 0;
} // namespace

void ShaderGlobals::setMaximumLOD(int lod) {
    g_maximumLOD = lod;
}
int ShaderGlobals::maximumLOD() {
    return g_maximumLOD;
}

void ShaderGlobals::setFloat(std::string_view name, float value) {
    // A later value replaces the earlier one under the same name.
    floats().insert_or_assign(std::string(name), value);
}

void ShaderGlobals::setVector(std::string_view name, const glm::vec4& value) {
    vectors().insert_or_assign(std::string(name), value);
}

std::optional<float> ShaderGlobals::findFloat(std::string_view name) {
    if (auto it = floats().find(name); it != floats().end()) return it->second;
    return std::nullopt;
}

std::optional<glm::vec4> ShaderGlobals::findVector(std::string_view name) {
    if (auto it = vectors().find(name); it != vectors().end()) return it->second;
    return std::nullopt;
}

void ShaderGlobals::reset() {
    floats().clear();
    vectors().clear();
    g_maximumLOD = 0;
}

} // namespace platform
