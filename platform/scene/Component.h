#pragma once
// Base of every component. The scene calls the hooks: onCreate once (when the authored scene
// starts, or at once for a component added later), then update, lateUpdate and onGui every
// frame while the component is enabled and its object active, and onDestroy at the end of the
// frame in which it was destroyed.
#include "platform/scene/Routine.h"

#include <memory>
#include <string>

namespace platform {

class SceneObject;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    bool enabled = true;
    // The late pass runs components by this order, lowest first, scene order among equals, so
    // that a component can see the late-pass state the others leave (a global hook runs last).
    int lateOrder = 0;

    // Once the component belongs to its object, before onCreate (for registries kept per scene).
    virtual void onAttach() {}
    virtual void onCreate() {}
    // The defaults do nothing, and the first call marks the component so that the frame's passes
    // skip that hook from then on (a scene of thousands of objects runs few hooks a frame).
    virtual void update() { skippedHooks_ |= kSkipsUpdate; }
    virtual void lateUpdate() { skippedHooks_ |= kSkipsLateUpdate; }
    virtual void onGui() { skippedHooks_ |= kSkipsGui; }
    virtual void onDestroy() {}

    SceneObject& sceneObject() const { return *owner_; }
    // The class name without namespaces, as found by SceneObject::getComponent(name).
    const std::string& typeName() const;
    bool created() const { return created_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Runs the routine's first step now; the routine lives until it ends or is stopped.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

  private:
    friend class SceneObject;
    friend class Scene;
    static constexpr unsigned kSkipsUpdate = 1, kSkipsLateUpdate = 2, kSkipsGui = 4;
    SceneObject* owner_ = nullptr;
    unsigned skippedHooks_ = 0;                     // hooks of the class that are the defaults
    mutable const std::string* typeName_ = nullptr; // the type's kept name, once asked for
    bool created_ = false;
    bool destroyRequested_ = false;
};

} // namespace platform
