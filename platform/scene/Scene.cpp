#include "platform/scene/Scene.h"

#include "platform/scene/DeveloperForm.h"

#include <algorithm>

namespace platform {
namespace {
std::unique_ptr<Scene>& currentScene() {
    static std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    return scene;
}
} // namespace

Scene::~Scene() {
    routines_.stopEverything();
    objects_.clear();
    attachments_.clear();
}

Scene& Scene::current() {
    return *currentScene();
}

void Scene::reset() {
    DeveloperForm::reset();
    currentScene().reset();
    currentScene() = std::make_unique<Scene>();
}

std::shared_ptr<SceneObject> Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    objects_.push_back(object);
    if (parent) object->setParent(parent);
    return object;
}

SceneObject* Scene::find(std::string_view name) const {
    return findShared(name).get();
}

std::shared_ptr<SceneObject> Scene::findShared(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyRequested() && o->name == name) return o;
    return nullptr;
}

void Scene::markDestroyed(SceneObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingObjects_.push_back(object.shared_from_this());
    for (auto& c : object.components_)
        destroy(*c);
    for (auto* child : object.children())
        markDestroyed(*child);
}

void Scene::destroy(SceneObject& object) {
    markDestroyed(object);
}

void Scene::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponents_.push_back(component.shared_from_this());
}

void Scene::create(Component& component) {
    if (component.created_) return;
    component.created_ = true;
    component.onCreate();
}

void Scene::start() {
    if (started_) return;
    started_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        auto object = objects_[i];
        auto components = object->components_;
        for (auto& c : components)
            create(*c);
    }
}

// By index over the objects and components there were when the pass began, without copying
// the lists each pass: what a hook adds waits for the next pass, and nothing leaves the lists
// before the end of the frame, so every object and component stays where it was.
template <class Hook> void Scene::forEachLiveComponent(unsigned skipped, Hook hook) {
    const std::size_t objectCount = objects_.size();
    for (std::size_t i = 0; i < objectCount; ++i) {
        SceneObject& o = *objects_[i];
        if (o.destroyRequested()) continue;
        // Whether the object is active is asked once, before its first hook: nothing runs before.
        int active = -1;
        const std::size_t componentCount = o.components_.size();
        for (std::size_t j = 0; j < componentCount; ++j) {
            Component& c = *o.components_[j];
            if (!c.enabled || !c.created_ || c.destroyRequested_ || (c.skippedHooks_ & skipped)) continue;
            if (active < 0) active = o.activeInHierarchy() ? 1 : 0;
            if (!active) break;
            hook(c);
        }
    }
}

void Scene::runUpdatePass() {
    forEachLiveComponent(Component::kSkipsUpdate, [](Component& c) { c.update(); });
    routines_.runFramePhase();
}

void Scene::runLatePass() {
    // Plain pointers: nothing is freed before the end of the frame. Nearly every component keeps
    // the default order, so only the others are sorted and the default ones run between them,
    // in scene order: the order a stable sort of the whole list gives.
    std::vector<Component*> plain, ordered;
    plain.reserve(lastLateCount_);
    forEachLiveComponent(Component::kSkipsLateUpdate,
                         [&](Component& c) { (c.lateOrder == 0 ? plain : ordered).push_back(&c); });
    lastLateCount_ = plain.size();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Component* a, const Component* b) { return a->lateOrder < b->lateOrder; });
    const auto firstAfter =
        std::find_if(ordered.begin(), ordered.end(), [](const Component* c) { return c->lateOrder > 0; });
    auto run = [](Component* c) {
        if (c->enabled && !c->destroyRequested_ && c->owner_->activeInHierarchy()) c->lateUpdate();
    };
    std::for_each(ordered.begin(), firstAfter, run);
    std::for_each(plain.begin(), plain.end(), run);
    std::for_each(firstAfter, ordered.end(), run);
}

void Scene::runGuiPass() {
    forEachLiveComponent(Component::kSkipsGui, [](Component& c) { c.onGui(); });
}

void Scene::runEndOfFrame() {
    routines_.runEndOfFramePhase();
    applyDestructions();
}

void Scene::applyDestructions() {
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components) {
            routines_.stopAll(c.get());
            if (c->created_) c->onDestroy();
            std::erase(c->owner_->components_, c);
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& o : objects) {
            o->setParent(nullptr);
            std::erase(objects_, o);
        }
    }
}

} // namespace platform
