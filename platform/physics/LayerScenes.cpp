/*
 * Keeps the placed colliders as pieces and answers ray casts from two scenes per layer. A placing
 * runs beginPlacing(), then keep() or add() for each collider, then endPlacing(); commit() then
 * brings the scenes up to date. A new piece goes first into its layer's recent scene and moves to
 * the flat one when takeFlat() collects a build made on another thread. Pieces are shared between
 * the collider map, the scenes' lists and the running build, because the flat scenes read the
 * pieces' arrays in place.
 */
#include "platform/physics/LayerScenes.h"

#include "platform/physics/CastFilter.h"
#include "platform/physics/EmbreeDevice.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {
namespace {
// Compared by bits, so a NaN that stays put counts as unchanged, while 0 against -0 counts as a
// move and merely costs a new piece.
bool samePlacement(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a[0][0], &b[0][0], sizeof(glm::mat4)) == 0;
}

// A collider that moved or left keeps its triangles in the flat scene until the next flat
// build; its hits are refused here.
void worldFilter(const RTCFilterFunctionNArguments* args) {
    // The pointer leads to the piece's `live` flag, so kill() takes effect in the next cast with
    // no scene rebuilt.
    if (!*static_cast<const bool*>(args->geometryUserPtr)) {
        for (unsigned i = 0; i < args->N; ++i)
            args->valid[i] = 0;
        return;
    }
    castFilter(args);
}

RTCRayHit query(const glm::vec3& origin, const glm::vec3& direction, float tfar) {
    RTCRayHit q{};
    q.ray.org_x = origin.x, q.ray.org_y = origin.y, q.ray.org_z = origin.z;
    q.ray.dir_x = direction.x, q.ray.dir_y = direction.y, q.ray.dir_z = direction.z;
    q.ray.tnear = 0.0f;
    q.ray.tfar = tfar;
    // All bits are set because layers are chosen by scene in intersect(), not by the library's ray
    // mask.
    q.ray.mask = 0xFFFFFFFFu;
    return q;
}
} // namespace

LayerScenes::Piece::~Piece() {
    // Gives back the reference that add() took.
    if (shape) rtcReleaseScene(shape);
}

LayerScenes::~LayerScenes() {
    // A result not yet collected owns scenes that no layer knows of, so it is fetched and released
    // here. The scenes go before the members do, since the flat ones read arrays inside the
    // pieces.
    if (building_.valid()) {
        Flat unused = building_.get();
        for (RTCScene scene : unused.scenes)
            if (scene) rtcReleaseScene(scene);
    }
    for (Layer& layer : layers_) {
        if (layer.flat) rtcReleaseScene(layer.flat);
        if (layer.recent) rtcReleaseScene(layer.recent);
    }
}

void LayerScenes::beginPlacing() {
    for (auto& [collider, piece] : pieces_)
        piece->claimed = false;
}

bool LayerScenes::keep(const Key& key, uint32_t placed) {
    const auto found = pieces_.find(key.collider);
    if (found == pieces_.end()) return false;
    Piece& piece = *found->second;
    // A changed collider is left unclaimed: either add() replaces its piece or endPlacing() drops
    // it.
    if (piece.key.shape != key.shape || piece.key.layer != key.layer ||
        !samePlacement(piece.key.localToWorld, key.localToWorld))
        return false;
    piece.claimed = true;
    piece.placed = placed;
    return true;
}

void LayerScenes::kill(Piece& piece) {
    piece.live = false;
    Layer& layer = layers_[static_cast<std::size_t>(piece.key.layer)];
    // Triangles in the flat scene stay there and are counted as refused; a waiting piece goes when
    // the recent scene is rebuilt. A piece inside a build still under way is not flat yet, so
    // takeFlat() counts it as dead later.
    if (piece.flat)
        layer.flatDead += piece.triangles;
    else
        layer.recentChanged = true;
}

void LayerScenes::endPlacing() {
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (it->second->claimed) {
            ++it;
            continue;
        }
        // Erasing drops only the map's reference. A flat scene or a running build that still uses
        // the piece's arrays holds its own.
        kill(*it->second);
        it = pieces_.erase(it);
    }
}

void LayerScenes::add(const Key& key, const MeshShape& shape, uint32_t placed) {
    if (key.layer < 0 || key.layer >= 32 || shape.empty()) return;
    if (const auto found = pieces_.find(key.collider); found != pieces_.end()) {
        kill(*found->second);
        pieces_.erase(found);
    }
    auto piece = std::make_shared<Piece>();
    piece->key = key;
    piece->placed = placed;
    piece->claimed = true;
    // A negative determinant means the placement mirrors: a scale of (-1, 1, 1) gives -1.
    piece->mirrored = glm::determinant(glm::mat3(key.localToWorld)) < 0.0f;
    piece->triangles = shape.triangleCount();
    const glm::vec3* local = shape.positions();
    piece->world.resize(shape.vertexCount() + 1, glm::vec3(0.0f));
    for (std::size_t i = 0; i < shape.vertexCount(); ++i)
        piece->world[i] = glm::vec3(key.localToWorld * glm::vec4(local[i], 1.0f));
    piece->indices.assign(shape.indices(), shape.indices() + 3 * piece->triangles);
    // A mirroring placement turns the winding over: wound again, the front stays the front.
    if (piece->mirrored)
        for (std::size_t k = 0; k < piece->triangles; ++k)
            std::swap(piece->indices[3 * k + 1], piece->indices[3 * k + 2]);
    // The piece takes its own reference to the scene, so it can outlive the MeshShape it was made
    // from.
    piece->shape = shape.scene();
    rtcRetainScene(piece->shape);
    layers_[static_cast<std::size_t>(key.layer)].recentChanged = true;
    pieces_[key.collider] = std::move(piece);
}

// Runs off the main thread: reads only the pieces' world copies, which never change.
LayerScenes::Flat LayerScenes::buildFlat(Pieces pieces) {
    // `pieces` holds the build's own references, so a collider dropped meanwhile does not free
    // arrays that are being read.
    Flat flat;
    RTCDevice device = embreeDevice();
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        if (pieces[n].empty() || !device) continue;
        RTCScene scene = rtcNewScene(device);
        // Robust traversal: a ray through a shared edge of a closed mesh must not slip through.
        rtcSetSceneFlags(scene, RTC_SCENE_FLAG_ROBUST);
        std::vector<PiecePtr> attached;
        for (PiecePtr& piece : pieces[n]) {
            RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
            // The buffer is shared, not copied, so `world` must not be resized while a scene uses
            // it. The count leaves out the spare last element.
            rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, piece->world.data(),
                                       0, sizeof(glm::vec3), piece->world.size() - 1);
            rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, piece->indices.data(),
                                       0, 3 * sizeof(uint32_t), piece->triangles);
            rtcSetGeometryUserData(g, &piece->live);
            rtcSetGeometryIntersectFilterFunction(g, worldFilter);
            rtcCommitGeometry(g);
            const unsigned id = rtcAttachGeometry(scene, g);
            rtcReleaseGeometry(g);
            // The list is indexed by geometry id, which is how intersect() gets from a hit back to
            // its piece; an id that is not used stays null.
            if (id >= attached.size()) attached.resize(id + 1);
            attached[id] = std::move(piece);
        }
        rtcCommitScene(scene);
        flat.scenes[n] = scene;
        flat.pieces[n] = std::move(attached);
    }
    return flat;
}

// Gathers all live pieces, those already flat included, since a flat build replaces the whole
// scene. Call it only when no build is under way: assigning `building_` would lose the scenes of
// the earlier result.
void LayerScenes::startFlat() {
    Pieces pieces;
    for (const auto& [collider, piece] : pieces_)
        pieces[static_cast<std::size_t>(piece->key.layer)].push_back(piece);
    // In the order the colliders joined, so that the scene is the same from run to run.
    for (auto& layer : pieces)
        std::sort(layer.begin(), layer.end(),
                  [](const PiecePtr& a, const PiecePtr& b) { return a->key.collider < b->key.collider; });
    try {
        // Passed as a copy, so that `pieces` is still whole for the fallback if no thread can be
        // started.
        building_ = std::async(std::launch::async, buildFlat, pieces);
    } catch (const std::system_error&) {
        // No thread to be had: the build runs at the next commit, on the caller's thread.
        building_ = std::async(std::launch::deferred, buildFlat, std::move(pieces));
    }
}

void LayerScenes::takeFlat() {
    // get() waits if the build is still running, and leaves `building_` invalid, which is what
    // lets the next build start.
    Flat flat = building_.get();
    for (std::size_t n = 0; n < layers_.size(); ++n) {
        Layer& layer = layers_[n];
        // The old scene goes before its piece list is replaced, because it reads those pieces'
        // arrays.
        if (layer.flat) rtcReleaseScene(layer.flat);
        layer.flat = flat.scenes[n];
        layer.flatPieces = std::move(flat.pieces[n]);
        layer.flatTriangles = layer.flatDead = 0;
        for (const PiecePtr& piece : layer.flatPieces) {
            if (!piece) continue;
            layer.flatTriangles += piece->triangles;
            // A piece killed during the build arrives dead and is counted as refused. One newly
            // taken in must leave the recent scene, hence the rebuild; otherwise both scenes would
            // hold it and its triangles would still count as waiting.
            if (!piece->live)
                layer.flatDead += piece->triangles;
            else if (!piece->flat)
                piece->flat = layer.recentChanged = true;
        }
    }
}

void LayerScenes::rebuildRecent(Layer& layer) {
    // Builds the scene from nothing each time. With no piece waiting it stays null, and casts skip
    // it.
    if (layer.recent) rtcReleaseScene(layer.recent);
    layer.recent = nullptr;
    layer.recentPieces.clear();
    layer.recentTriangles = 0;
    layer.recentChanged = false;
    // The layer's number comes from its place in the array, so `layer` must be an element of
    // `layers_`.
    const int n = static_cast<int>(&layer - layers_.data());
    std::vector<PiecePtr> waiting;
    for (const auto& [collider, piece] : pieces_)
        if (piece->key.layer == n && !piece->flat) waiting.push_back(piece);
    RTCDevice device = embreeDevice();
    if (waiting.empty() || !device) return;
    std::sort(waiting.begin(), waiting.end(),
              [](const PiecePtr& a, const PiecePtr& b) { return a->key.collider < b->key.collider; });
    layer.recent = rtcNewScene(device);
    for (PiecePtr& piece : waiting) {
        RTCGeometry instance = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
        // The instance refers to the mesh's own scene, so no triangles are copied; the price is a
        // ray transform for each instance reached, and hits in mesh space.
        rtcSetGeometryInstancedScene(instance, piece->shape);
        rtcSetGeometryTransform(instance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR,
                                &piece->key.localToWorld[0][0]);
        rtcCommitGeometry(instance);
        const unsigned id = rtcAttachGeometry(layer.recent, instance);
        rtcReleaseGeometry(instance);
        layer.recentTriangles += piece->triangles;
        if (id >= layer.recentPieces.size()) layer.recentPieces.resize(id + 1);
        layer.recentPieces[id] = std::move(piece);
    }
    rtcCommitScene(layer.recent);
}

void LayerScenes::commit() {
    // A deferred build reports neither ready nor timeout, so testing for timeout lets takeFlat()
    // run it here.
    if (building_.valid() && building_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout)
        takeFlat();
    // `live` leaves out the refused triangles. With 1000 flat of which 200 are dead, live is 800:
    // 200 waiting give 4 * 200 = 800 and start nothing, 201 give 804 and do. With no flat
    // triangles yet, the first one waiting is enough.
    std::size_t waiting = 0, live = 0, dead = 0;
    for (Layer& layer : layers_) {
        if (layer.recentChanged) rebuildRecent(layer);
        waiting += layer.recentTriangles;
        live += layer.flatTriangles - layer.flatDead;
        dead += layer.flatDead;
    }
    // Once the waiting triangles reach a quarter of the flat ones (or the refused ones outweigh
    // the live), a flat build is worth its cost.
    if (!building_.valid() && ((waiting > 0 && 4 * waiting > live) || dead > live)) startFlat();
}

bool LayerScenes::unsettled() const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [](const Layer& layer) { return layer.recentTriangles > 0 || layer.flatDead > 0; });
}

void LayerScenes::settleLater() {
    if (!building_.valid() && unsettled()) startFlat();
}

void LayerScenes::settle() {
    // A build under way may predate the latest colliders, so it is taken in first. The recent
    // scenes are rebuilt before unsettled() is asked, or pieces just taken in would still count as
    // waiting and cause a needless second build.
    if (building_.valid()) takeFlat();
    for (Layer& layer : layers_)
        if (layer.recentChanged) rebuildRecent(layer);
    if (!unsettled()) return;
    startFlat();
    takeFlat();
    for (Layer& layer : layers_)
        if (layer.recentChanged) rebuildRecent(layer);
}

bool LayerScenes::intersect(const glm::vec3& origin, const glm::vec3& direction, float tfar, uint32_t mask,
                            Hit& hit) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit q = query(origin, direction, tfar);
    bool found = false;
    // Each step clears the lowest set bit: mask 0b1010 visits layer 1, then layer 3.
    for (uint32_t left = mask; left != 0; left &= left - 1) {
        const Layer& layer = layers_[static_cast<std::size_t>(std::countr_zero(left))];
        // tfar shrinks to each hit, so a later scene only answers with a nearer one.
        if (layer.flat) {
            // A miss leaves the hit fields alone, so without this reset an id from an earlier
            // scene would be looked up in this layer's list.
            q.hit.geomID = RTC_INVALID_GEOMETRY_ID;
            rtcIntersect1(layer.flat, &context, &q);
            if (q.hit.geomID < layer.flatPieces.size() && layer.flatPieces[q.hit.geomID]) {
                const Piece& piece = *layer.flatPieces[q.hit.geomID];
                // add() swapped corners 1 and 2 of a mirrored piece, so the weights swap back to
                // the mesh's own order: u = 0.2, v = 0.5 becomes u = 0.5, v = 0.2.
                const float u = piece.mirrored ? q.hit.v : q.hit.u, v = piece.mirrored ? q.hit.u : q.hit.v;
                hit = {piece.placed,
                       q.hit.primID,
                       q.ray.tfar,
                       u,
                       v,
                       glm::vec3(q.hit.Ng_x, q.hit.Ng_y, q.hit.Ng_z),
                       true};
                found = true;
            }
        }
        if (layer.recent) {
            q.hit.geomID = RTC_INVALID_GEOMETRY_ID;
            q.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
            rtcIntersect1(layer.recent, &context, &q);
            // The instance id names the collider here; the geometry id only tells whether anything
            // was hit.
            if (q.hit.geomID != RTC_INVALID_GEOMETRY_ID && q.hit.instID[0] < layer.recentPieces.size() &&
                layer.recentPieces[q.hit.instID[0]]) {
                // The instanced mesh keeps its own winding, so the weights need no swap even under
                // a mirroring placement.
                hit = {
                    layer.recentPieces[q.hit.instID[0]]->placed,   q.hit.primID, q.ray.tfar, q.hit.u, q.hit.v,
                    glm::vec3(q.hit.Ng_x, q.hit.Ng_y, q.hit.Ng_z), false};
                found = true;
            }
        }
    }
    return found;
}

} // namespace platform
