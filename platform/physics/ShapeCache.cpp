/*
 * Keeps one search structure per mesh address and frees it by mark and sweep: beginPlacing()
 * clears the marks, hold() sets them and endPlacing() erases what stayed unmarked, so a placing
 * must call them in that order.
 */
#include "platform/physics/ShapeCache.h"

#include <algorithm>

namespace platform {
namespace {
// A freed mesh's address can be reused, so the key alone proves nothing: the weak pointer must
// still lead to this very mesh.
bool stillOf(const ShapeCache::Slot& slot, const std::shared_ptr<Mesh>& mesh) {
    return slot.source.lock() == mesh && mesh->revision() == slot.revision &&
           mesh->positions.size() == slot.vertexCount && mesh->indices.size() == slot.indexCount;
}
} // namespace

void ShapeCache::beginPlacing() {
    for (auto& [mesh, slot] : slots_)
        slot.held = false;
}

ShapeCache::Slot& ShapeCache::hold(const std::shared_ptr<Mesh>& mesh) {
    Slot& slot = slots_[mesh.get()];
    if (!stillOf(slot, mesh)) {
        slot.source = mesh;
        slot.revision = mesh->revision();
        slot.vertexCount = mesh->positions.size();
        slot.indexCount = mesh->indices.size();
        slot.built = false;
        slot.shape.reset();
    }
    slot.held = true;
    return slot;
}

void ShapeCache::endPlacing() {
    std::erase_if(slots_, [](const auto& kv) { return !kv.second.held; });
}

const MeshShape* ShapeCache::shape(Slot& slot, const Mesh& mesh, const std::string& owner) {
    if (!slot.built) {
        slot.shape = MeshShape::build(mesh, owner);
        // Set even when the build gave nullptr, so a failing mesh is not tried again until hold()
        // finds it changed.
        slot.built = true;
        ++builds_;
    }
    return slot.shape.get();
}

int ShapeCache::builtCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const auto& kv) { return kv.second.shape != nullptr; }));
}

} // namespace platform
