#pragma once
// The scene: named objects with their components, the frame passes and the routines.
// Destruction takes effect at the end of the frame; until then the target still works but
// finds no longer return it.
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class Scene {
  public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene the frame loop runs; reset() replaces it by an empty one (fresh state for tests).
    static Scene& current();
    static void reset();

    std::shared_ptr<SceneObject> createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* find(std::string_view name) const;
    std::shared_ptr<SceneObject> findShared(std::string_view name) const;
    template <class T> std::shared_ptr<T> findComponent() const {
        for (auto& o : objects_)
            if (!o->destroyRequested())
                if (auto c = o->getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }

    void destroy(SceneObject& object);
    void destroy(Component& component);

    // Calls onCreate of every component so far, in scene order; later components are created when added.
    void start();
    bool started() const { return started_; }
    void create(Component& component);

    void runUpdatePass();
    void runLatePass();
    void runGuiPass();
    // End-of-frame routines, then the destructions asked for during the frame.
    void runEndOfFrame();

    RoutineScheduler& routines() { return routines_; }

    // State that another platform folder keeps per scene (its physics world, say), so that a
    // fresh scene starts without it. Made on first use; destroyed with the scene, after its
    // objects.
    template <class T> T& attachment() {
        for (auto& [type, state] : attachments_)
            if (type == typeid(T)) return *static_cast<T*>(state.get());
        auto state = std::make_shared<T>();
        attachments_.emplace_back(typeid(T), state);
        return *state;
    }

  private:
    // The live components whose class has its own hook: none of the bits of `skipped` set.
    template <class Hook> void forEachLiveComponent(unsigned skipped, Hook hook);
    void markDestroyed(SceneObject& object);
    void applyDestructions();

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<std::shared_ptr<Component>> pendingComponents_;
    std::vector<std::shared_ptr<SceneObject>> pendingObjects_;
    RoutineScheduler routines_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> attachments_;
    bool started_ = false;
    std::size_t lastLateCount_ = 0;
};

} // namespace platform
