#pragma once
// "Unload every asset that nothing references" and "force a memory collection": the drawing
// layer registers what it can release; the counts let tests see that a release was asked for.
#include <functional>

namespace platform {

class AssetRelease {
  public:
    static void unloadUnusedAssets();
    static void collectMemory();
    static void setUnloadHandler(std::function<void()> handler);

    static int unloadCount();
    static int collectCount();
    static void resetCounts();
};

} // namespace platform
