/*
 * Counts each request for a release and passes unloads to the one registered handler. The count
 * goes up even without a handler, and setting a new handler, or an empty one, replaces the old.
 */
#include "platform/base/AssetRelease.h"

#include <malloc.h>

namespace platform {
namespace {
std::function<void()> unloadHandler;
int unloads = 0;
int collects = 0;
} // namespace

void AssetRelease::unloadUnusedAssets() {
    ++unloads;
    if (unloadHandler) unloadHandler();
}

void AssetRelease::collectMemory() {
    ++collects;
    malloc_trim(0); // hand freed heap pages back to the system
}

void AssetRelease::setUnloadHandler(std::function<void()> handler) {
    unloadHandler = std::move(handler);
}
int AssetRelease::unloadCount() {
    return unloads;
}
int AssetRelease::collectCount() {
    return collects;
}
void AssetRelease::resetCounts() {
    unloads = collects = 0;
}

} // namespace platform
