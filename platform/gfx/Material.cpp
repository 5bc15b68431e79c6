/*
 * Keeps floats, vectors and textures in three separate lists. Setters go through slot(), which
 * adds a missing entry, while readers go through find(), which adds nothing. findFloat() and
 * findVector() tell a missing value from a held zero, so a caller can fall back further; the get
 * methods return a fixed default instead.
 */
#include "platform/gfx/Material.h"

namespace platform {

void Material::setFloat(std::string_view name, float value) {
    floats_.slot(name) = value;
}

std::optional<float> Material::findFloat(std::string_view name) const {
    if (const float* held = floats_.find(name)) return *held;
    return std::nullopt;
}

float Material::getFloat(std::string_view name) const {
    return findFloat(name).value_or(0.0f);
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
    vectors_.slot(name) = value;
}

std::optional<glm::vec4> Material::findVector(std::string_view name) const {
    if (const glm::vec4* held = vectors_.find(name)) return *held;
    return std::nullopt;
}

glm::vec4 Material::getVector(std::string_view name) const {
    return findVector(name).value_or(glm::vec4(0.0f));
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // Replaces the picture only: a scale or offset set earlier stays, and nullptr keeps the entry.
    textures_.slot(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    const TextureSlot* held = textures_.find(name);
    return held ? held->texture : nullptr;
}

void Material::setTextureScale(std::string_view name, const glm::vec2& scale) {
    // May create the entry before a texture is set; its texture is then nullptr and its offset (0,
    // 0).
    textures_.slot(name).scale = scale;
}

glm::vec2 Material::getTextureScale(std::string_view name) const {
    const TextureSlot* held = textures_.find(name);
    return held ? held->scale : glm::vec2(1.0f);
}

void Material::setTextureOffset(std::string_view name, const glm::vec2& offset) {
    textures_.slot(name).offset = offset;
}

glm::vec2 Material::getTextureOffset(std::string_view name) const {
    const TextureSlot* held = textures_.find(name);
    return held ? held->offset : glm::vec2(0.0f);
}

bool Material::hasProperty(std::string_view name) const {
    // True also for a texture name that was set to nullptr or given only a scale or offset.
    return floats_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

} // namespace platform
