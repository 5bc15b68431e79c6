#pragma once
// The top level of the cast search, one pair of scenes per layer. The flat scene holds the
// triangles of placed colliders copied into world space (one traversal, no ray transform per
// collider); it is built off the main thread, since a large one takes a while. Colliders that
// joined since (or moved: their old triangles are refused at once) wait in the recent scene as
// instances of their mesh's own structure, cheap to rebuild at each arrival, until the next
// flat build takes them in. A flat build starts once the waiting triangles reach a quarter of
// the flat ones, or when asked to (settle). A cast searches the scenes of the layers in its mask.
#include "platform/physics/MeshShape.h"

#include <embree3/rtcore.h>
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class LayerScenes {
  public:
    LayerScenes() = default;
    LayerScenes(const LayerScenes&) = delete;
    LayerScenes& operator=(const LayerScenes&) = delete;
    ~LayerScenes(); // waits for a flat build under way

    // What a collider's triangles in the scenes were made from.
    struct Key {
        uint64_t collider; // a number the world gives each collider once
        uint64_t shape;    // MeshShape::serial()
        int layer;         // 0..31
        glm::mat4 localToWorld;
    };

    // Starts a placing: keep() claims the triangles of the colliders that stay as they were.
    void beginPlacing();
    // True when the triangles made from `key` are in the scenes; they answer for `placed` now.
    bool keep(const Key& key, uint32_t placed);
    // Drops every collider that keep() did not claim since beginPlacing().
    void endPlacing();
    // `shape` placed by `key`, for the collider placed at `placed`; seen by the casts after the
    // next commit().
    void add(const Key& key, const MeshShape& shape, uint32_t placed);
    // Takes in a finished flat build, rebuilds the recent scenes that changed, and starts a
    // flat build when one is due.
    void commit();
    // True when some collider waits in a recent scene, or dropped triangles are in a flat one.
    bool unsettled() const;
    // Starts a flat build of everything when none is under way and some collider waits.
    void settleLater();
    // Builds the flat scenes of everything now, waiting for it.
    void settle();

    struct Hit {
        uint32_t placed; // as given to add() or keep()
        unsigned triangle;
        float distance, u, v;
        glm::vec3 normal; // not of unit length
        bool worldNormal; // in the world; else in the mesh's own space
    };
    // The nearest front face nearer than `tfar` along the unit `direction`, on the layers of
    // `mask`; false when there is none.
    bool intersect(const glm::vec3& origin, const glm::vec3& direction, float tfar, uint32_t mask,
                   Hit& hit) const;

  private:
    struct Piece {
        Piece() = default;
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;
        ~Piece();

        Key key;
        uint32_t placed = 0;
        bool live = true; // read by the flat scene's hit filter through the geometry's user pointer
        bool claimed = false;
        bool flat = false;     // taken in by the flat scene
        bool mirrored = false; // wound again in world space, so the weights of corners 1 and 2 swap
        std::size_t triangles = 0;
        std::vector<glm::vec3> world;  // one more than the vertices: the library reads past the last
        std::vector<uint32_t> indices; // as wound in world space
        RTCScene shape = nullptr;      // the mesh's own structure, held for the instance
    };
    using PiecePtr = std::shared_ptr<Piece>;
    using Pieces = std::array<std::vector<PiecePtr>, 32>;
    struct Flat {
        std::array<RTCScene, 32> scenes{};
        Pieces pieces; // per layer, by geometry id
    };
    struct Layer {
        RTCScene flat = nullptr;
        std::vector<PiecePtr> flatPieces; // by geometry id
        std::size_t flatTriangles = 0, flatDead = 0;
        RTCScene recent = nullptr;
        std::vector<PiecePtr> recentPieces; // by instance id
        std::size_t recentTriangles = 0;
        bool recentChanged = false;
    };

    void kill(Piece& piece);
    static Flat buildFlat(Pieces pieces);
    void startFlat();
    void takeFlat();
    void rebuildRecent(Layer& layer);

    std::array<Layer, 32> layers_;
    std::unordered_map<uint64_t, PiecePtr> pieces_; // the live ones, by collider
    std::future<Flat> building_;
};

} // namespace platform
