#pragma once
// A named object of the scene: active flag, layer, parent, transform and components.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    bool active = true;
    int layer = 0;
    Transform transform;

    Scene& scene() const { return *scene_; }
    SceneObject* parent() const { return parent_.get(); }
    void setParent(SceneObject* parent);
    std::vector<SceneObject*> children() const;
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    glm::mat4 localToWorld() const;
    glm::vec3 worldPosition() const;

    template <class T, class... Args> std::shared_ptr<T> addComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        attach(component);
        return component;
    }
    template <class T> std::shared_ptr<T> getComponent() const {
        for (auto& c : components_)
            if (auto* typed = castTo<T>(*c); typed && !c->destroyRequested())
                return std::shared_ptr<T>(c, typed);
        return nullptr;
    }
    // The same component as getComponent, without taking a share of it: for a look that ends
    // before the component could go.
    template <class T> T* getComponentPtr() const {
        for (auto& c : components_)
            if (auto* typed = castTo<T>(*c); typed && !c->destroyRequested()) return typed;
        return nullptr;
    }
    std::shared_ptr<Component> getComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }

  private:
    friend class Scene;
    // A final type is matched by its exact type: the answer of a cast, without walking the class
    // tree of every component that is something else (the scene asks this per object and frame).
    template <class T> static T* castTo(Component& c) {
        if constexpr (std::is_final_v<T>)
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    }

    void attach(std::shared_ptr<Component> component);

    Scene* scene_;
    Ref<SceneObject> parent_;
    std::vector<Ref<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool destroyRequested_ = false;
};

} // namespace platform
