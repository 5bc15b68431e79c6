/*
 * Keeps the object tree and derives active state and world placement by walking up the parents on
 * each call, with nothing cached. Parent and child links are weak, so neither keeps the other
 * alive; the walks rely on the parent chain having no cycle.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

// Leaves the local transform alone, so the world placement changes with the parent. Expired
// children of the old parent are dropped in the same sweep.
void SceneObject::setParent(SceneObject* parent) {
    if (auto* old = parent_.get())
        std::erase_if(old->children_, [this](const Ref<SceneObject>& c) { return c.get() == this || !c; });
    parent_ = parent ? Ref<SceneObject>(parent->shared_from_this()) : Ref<SceneObject>();
    if (parent) parent->children_.emplace_back(shared_from_this());
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    for (auto& c : children_)
        if (auto* p = c.get()) out.push_back(p);
    return out;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (!o->active) return false;
    return true;
}

glm::mat4 SceneObject::localToWorld() const {
    glm::mat4 m = transform.localMatrix();
    // Each parent multiplies from the left: a child at x = 1 under a parent at x = 5 with scale 2
    // lands at x = 7.
    for (const SceneObject* p = parent(); p; p = p->parent())
        m = p->transform.localMatrix() * m;
    return m;
}

glm::vec3 SceneObject::worldPosition() const {
    return glm::vec3(localToWorld()[3]);
}

std::shared_ptr<Component> SceneObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyRequested() && c->typeName() == typeName) return c;
    return nullptr;
}

// The owner and the list entry are set before onAttach, so the hook can already use both. Before
// the scene has started, onCreate is left to Scene::start().
void SceneObject::attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(component);
    component->onAttach();
    if (scene_->started()) scene_->create(*component);
}

} // namespace platform
