#pragma once
// The components of one kind in one scene, in scene order (object order, then component order),
// so that the drawing finds its cameras, lights and renderers without casting every component
// of the scene. The relative order of attached components never changes, so the list is sorted
// again only after a component was attached. A component registers itself from onAttach().
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

template <class T> class SceneOrderRegistry {
  public:
    static SceneOrderRegistry& of(Scene& scene) { return scene.attachment<SceneOrderRegistry>(); }

    void add(const std::shared_ptr<T>& component) {
        entries_.emplace_back(component);
        sorted_ = false;
    }

    // May hold destroyed entries (empty) and entries whose destruction is pending: callers
    // check what they need of each.
    const std::vector<Ref<T>>& inSceneOrder(const Scene& scene) {
        if (sorted_) return entries_;
        std::erase_if(entries_, [](const Ref<T>& c) { return !c || c->destroyRequested(); });
        const auto& objects = scene.objects();
        std::unordered_map<const SceneObject*, std::size_t> owners;
        for (const auto& c : entries_)
            owners.emplace(&c->sceneObject(), objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (auto it = owners.find(objects[i].get()); it != owners.end()) it->second = i;
        auto position = [&owners](const Ref<T>& c) {
            const auto& components = c->sceneObject().components();
            const auto at = std::find_if(components.begin(), components.end(),
                                         [&c](const auto& component) { return component.get() == c.get(); });
            return std::pair(owners.at(&c->sceneObject()), at - components.begin());
        };
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&position](const Ref<T>& a, const Ref<T>& b) { return position(a) < position(b); });
        sorted_ = true;
        return entries_;
    }

  private:
    std::vector<Ref<T>> entries_;
    bool sorted_ = true;
};

} // namespace platform
