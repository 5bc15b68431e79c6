#pragma once
// A material: a shader plus a bag of named properties (floats, vectors and colours, textures
// with a scale and offset). A copy has its own properties and shares the textures. A property
// the material does not hold is taken from the shader globals, else from the program's default.
#include "platform/gfx/Color.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Material {
  public:
    // A material without a shader draws nothing.
    explicit Material(std::shared_ptr<const Shader> shader = nullptr) : shader_(std::move(shader)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }

    void setFloat(std::string_view name, float value);
    // 0 when the material holds no such float.
    float getFloat(std::string_view name) const;
    std::optional<float> findFloat(std::string_view name) const;

    // Vectors and colours share one set of names, as in the programs.
    void setVector(std::string_view name, const glm::vec4& value);
    void setColor(std::string_view name, const Color& value) { setVector(name, value); }
    // Zero when the material holds no such vector.
    glm::vec4 getVector(std::string_view name) const;
    Color getColor(std::string_view name) const { return getVector(name); }
    std::optional<glm::vec4> findVector(std::string_view name) const;

    // nullptr clears the texture (the program's default shows).
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // (1, 1) and (0, 0) until set.
    void setTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 getTextureScale(std::string_view name) const;
    void setTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 getTextureOffset(std::string_view name) const;

    bool hasProperty(std::string_view name) const;

  private:
    // A material holds a dozen or so properties: a flat list found by name beats a tree, whose
    // every step compares whole names.
    template <class T> class Store {
      public:
        const T* find(std::string_view name) const {
            for (const auto& [key, value] : items_)
                if (key == name) return &value;
            return nullptr;
        }
        T* find(std::string_view name) { return const_cast<T*>(std::as_const(*this).find(name)); }
        // Builds a key only for a name not held yet.
        T& slot(std::string_view name) {
            if (T* held = find(name)) return *held;
            return items_.emplace_back(std::string(name), T{}).second;
        }
        bool contains(std::string_view name) const { return find(name) != nullptr; }

      private:
        std::vector<std::pair<std::string, T>> items_;
    };

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };

    std::shared_ptr<const Shader> shader_;
    Store<float> floats_;
    Store<glm::vec4> vectors_;
    Store<TextureSlot> textures_;
};

} // namespace platform
