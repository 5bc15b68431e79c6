#include "platform/gfx/Material.h"

namespace platform {

void Material::setFloat(std::string_view name, float value) {
    // Found before a key is made: setting a property again builds no string.
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

std::optional<float> Material::findFloat(std::string_view name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    return std::nullopt;
}

float Material::getFloat(std::string_view name) const {
    return findFloat(name).value_or(0.0f);
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
    if (auto it = vectors_.find(name); it != vectors_.end())
        it->second = value;
    else
        vectors_.emplace(std::string(name), value);
}

std::optional<glm::vec4> Material::findVector(std::string_view name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    return std::nullopt;
}

glm::vec4 Material::getVector(std::string_view name) const {
    return findVector(name).value_or(glm::vec4(0.0f));
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.texture = std::move(texture);
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureScale(std::string_view name, const glm::vec2& scale) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.scale = scale;
}

glm::vec2 Material::getTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

void Material::setTextureOffset(std::string_view name, const glm::vec2& offset) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.offset = offset;
}

glm::vec2 Material::getTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

bool Material::hasProperty(std::string_view name) const {
    return floats_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

} // namespace platform
