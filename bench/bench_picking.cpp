// Picks on a scene of 300 closed spheres, nested three deep and overlapping, with about 2 million
// triangles, seen by an orthographic camera so that rays through the view cross 10 to 40
// surfaces on average. 1,000 picks through fixed-seed screen points, against the same walk
// (forward from the ray origin, backward from its far end, each cast stepping on from the last
// hit) on raw Embree rtcIntersect1 over one world-space scene of the same meshes: every pick's
// hits, in walk order, must equal the walk's (object, triangle, distance within 1e-4) before the
// two are timed, interleaved in rounds; the ratio is printed last. One finger pick is timed on
// its own, and one cast outside a pick against one rtcIntersect1. The first pick, and one pick through every
// point after it (which build the structures of the meshes they reach), are timed before the rest.
#include "BenchMeshes.h"
#include "RatioLast.h"
#include "RawEmbree.h"
#include "SameRun.h"
#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/FingerPick.h"
#include "interaction/HitPick.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace platform;
using atlas::bench::sphere;
using namespace KES::HITTING_lib;

namespace {

constexpr int kMeshes = 300;
constexpr int kStacks = 41; // 4 x 41^2 = 6,724 triangles a sphere
constexpr int kPicks = 1000;
constexpr int kCheckedPicks = 20;
constexpr int kScreen = 800;
constexpr float kStep = 0.01f;

// A hit of the raw walk.
struct RawHit {
    float distance;
    unsigned triangle;
    const SceneObject* object;
};

struct Fixture {
    std::size_t triangles = 0;
    std::vector<const SceneObject*> objects; // in the order of the raw scene's meshes
    std::unique_ptr<atlas::bench::RawEmbree> raw = std::make_unique<atlas::bench::RawEmbree>();
    // The same meshes in the two-level layout, for the layout's own share of the cost.
    std::unique_ptr<atlas::bench::RawEmbree> rawInstanced = std::make_unique<atlas::bench::RawEmbree>(true);
    std::vector<glm::vec2> screens;
    Camera* camera = nullptr;
    glm::vec3 centre{0.0f};
    float radius = 1.0f;
    double firstPickMs = 0;
    int firstPickBuilds = 0; // mesh structures built by the first pick
    double warmUpMs = 0;     // one pick through every point, after the first
    int warmUpBuilds = 0;
    double settleMs = 0; // waiting for the flat scenes after the warm-up
};

void addStructure(Fixture& f, std::mt19937& random, int index) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto object = Scene::current().createObject("S" + std::to_string(index));
    object->layer = 9;
    // Three nested shells around each of 100 centres; the shells of different centres overlap.
    const int shell = index % 3;
    if (shell == 0) {
        f.centre = {14.0f * unit(random) - 7.0f, 14.0f * unit(random) - 7.0f, 10.0f * unit(random) - 5.0f};
        f.radius = 1.2f + 1.8f * unit(random);
    }
    object->transform.position = f.centre;
    object->transform.scale = glm::vec3(f.radius * (1.0f - 0.3f * static_cast<float>(shell)));
    auto mesh = sphere(kStacks);
    object->addComponent<MeshFilter>()->mesh = mesh;
    auto renderer = object->addComponent<Renderer>();
    renderer->setSharedMaterial(std::make_shared<Material>());
    object->addComponent<MeshCollider>()->mesh = mesh;
    auto keeper = object->addComponent<KES::ATLAS_ObjDataKeeper>();
    object->addComponent<AsignadorDeInformacion>();
    auto od = keeper->ObjDat;
    od->SOType = KES::SceneObjectType::model3D;
    od->gameObject = object;
    od->renderer = std::static_pointer_cast<Component>(renderer);
    KES::GV::get().STAGEs.main.GOs.InPlay.Add(od);

    f.raw->add(*mesh, object->localToWorld());
    f.rawInstanced->add(*mesh, object->localToWorld());
    f.objects.push_back(object.get());
    f.triangles += static_cast<std::size_t>(mesh->triangleCount());
}

Fixture& fixture() {
    static Fixture f = [] {
        Fixture made;
        auto& scene = Scene::current();
        Layers::of(scene).define(9, "BODY_ESTRUCTURES");
        SystemInfo::setScreen(kScreen, kScreen, 96.0f);
        auto cameraObject = scene.createObject("Main Camera");
        cameraObject->transform.position = {0.0f, 0.0f, -60.0f};
        auto camera = cameraObject->addComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8.0f;
        camera->isMain = true;
        made.camera = camera.get();
        KES::GV::get().STAGEs.main.CAMARA.WorldSpaceCameraPos = cameraObject->transform.position;
        scene.start();
        std::mt19937 random(22);
        for (int i = 0; i < kMeshes; ++i)
            addStructure(made, random, i);
        made.raw->commit();
        made.rawInstanced->commit();
        std::uniform_real_distribution<float> middle(0.3f * kScreen, 0.7f * kScreen);
        for (int i = 0; i < kPicks; ++i)
            made.screens.emplace_back(middle(random), middle(random));
        // A cast builds the structures of the meshes it reaches: the first pick, then one pick
        // through every point, before the timed picks.
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        buscar_hitpoint(made.camera->screenPointToRay(made.screens[0]), "BODY_ESTRUCTURES", false);
        const auto t1 = Clock::now();
        made.firstPickBuilds = PhysicsWorld::of(scene).meshBuildCount();
        for (const glm::vec2& screen : made.screens)
            buscar_hitpoint(made.camera->screenPointToRay(screen), "BODY_ESTRUCTURES", false);
        made.firstPickMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        made.warmUpMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
        made.warmUpBuilds = PhysicsWorld::of(scene).meshBuildCount();
        // The flat scenes take the reached meshes in off the main thread as picks go on; the
        // timed picks start from where that ends.
        const auto t2 = Clock::now();
        PhysicsWorld::of(scene).settle();
        made.settleMs = std::chrono::duration<double, std::milli>(Clock::now() - t2).count();
        return made;
    }();
    return f;
}

// The rays of the fixture's pick points.
std::vector<Ray> pickRays(const Fixture& f) {
    std::vector<Ray> rays;
    for (const glm::vec2& screen : f.screens)
        rays.push_back(f.camera->screenPointToRay(screen));
    return rays;
}

struct RawWalks {
    std::vector<RawHit> forward, backward;
};

// The pick's two walks on the raw scene: each cast starts a step past the last hit and stops at
// a miss or the cast budget, which both walks share with the hits they record.
void rawPick(const atlas::bench::RawEmbree& scene, const Fixture& f, const Ray& pickRay, RawWalks& out) {
    out.forward.clear(), out.backward.clear();
    const auto& raycast = KES::GV::get().RAYCAST;
    const float reach = raycast.distancia_maxima_de_raycast;
    const int budget = static_cast<int>(raycast.intentos_maximos_de_raycast);
    const glm::vec3 U = glm::normalize(pickRay.direction);
    int recorded = 0;
    const auto walk = [&](glm::vec3 p, float sign, std::vector<RawHit>& hits) {
        // As the cast makes it: the walk's direction over its length.
        const glm::vec3 direction = sign * pickRay.direction / glm::length(sign * pickRay.direction);
        for (int tries = 0; tries < budget && recorded < budget && glm::dot(p, p) >= 1e-10f; ++tries) {
            const glm::vec3 origin = p + sign * kStep * U;
            atlas::bench::RawEmbree::Hit hit{};
            if (!scene.cast(origin, direction, reach, hit)) break;
            p = origin + direction * hit.distance;
            hits.push_back({hit.distance, hit.triangle, f.objects[hit.mesh]});
            ++recorded;
        }
    };
    walk(pickRay.origin, 1.0f, out.forward);
    walk(pickRay.origin + U * reach, -1.0f, out.backward);
}

// The last pick's records, walk by walk in the order each walk made them, against the raw walks.
int mismatchesOfLastPick(const RawWalks& raw) {
    std::vector<const ATLAS_HitPoint*> forward, backward;
    for (const auto& r : Working().Array_de_Hits_NEW)
        (r->direccion == HitFaceView::forward ? forward : backward).push_back(r.get());
    std::sort(forward.begin(), forward.end(),
              [](auto* a, auto* b) { return a->ForwardCount < b->ForwardCount; });
    std::sort(backward.begin(), backward.end(),
              [](auto* a, auto* b) { return a->BackwardCount < b->BackwardCount; });
    const auto compare = [](const std::vector<const ATLAS_HitPoint*>& ours,
                            const std::vector<RawHit>& theirs) {
        int wrong = static_cast<int>(ours.size() > theirs.size() ? ours.size() - theirs.size()
                                                                 : theirs.size() - ours.size());
        for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
            const platform::RaycastHit& h = ours[i]->RaycastHit;
            wrong += h.object.get() != theirs[i].object ||
                     h.triangleIndex != static_cast<int>(theirs[i].triangle) ||
                     std::fabs(h.distance - theirs[i].distance) > 1e-4f;
        }
        return wrong;
    };
    return compare(forward, raw.forward) + compare(backward, raw.backward);
}

void BM_Pick(benchmark::State& state) {
    Fixture& f = fixture();
    using Clock = std::chrono::steady_clock;
    double pickSeconds = 0, casts = 0, intersections = 0;
    int fewest = 1 << 30, most = 0;
    int64_t picks = 0;
    for (auto _ : state) {
        for (const glm::vec2& screen : f.screens) {
            const Ray ray = f.camera->screenPointToRay(screen);
            const auto t0 = Clock::now();
            const HitPointPtr hit = buscar_hitpoint(ray, "BODY_ESTRUCTURES", false);
            pickSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            benchmark::DoNotOptimize(hit);
            intersections += hit->totalhits;
            fewest = std::min(fewest, hit->totalhits);
            most = std::max(most, hit->totalhits);
            casts += static_cast<double>(Working().intentos);
            ++picks;
        }
    }
    const double n = static_cast<double>(picks);
    state.counters["ms_per_pick"] = 1e3 * pickSeconds / n;
    state.counters["backward_casts_per_pick"] = casts / n;
    state.counters["intersections_per_pick"] = intersections / n;
    state.counters["fewest_intersections"] = fewest;
    state.counters["most_intersections"] = most;
    state.counters["triangles"] = static_cast<double>(f.triangles);
    state.counters["first_pick_ms"] = f.firstPickMs;
    state.counters["first_pick_builds"] = f.firstPickBuilds;
    state.counters["warm_up_ms"] = f.warmUpMs;
    state.counters["warm_up_builds"] = f.warmUpBuilds;
    state.counters["settle_ms"] = f.settleMs;
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every pick checked against the raw walk, then both timed over all the points, a batch of each
// a round.
void BM_Pick_VsEmbree(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<Ray> rays = pickRays(f);
    RawWalks walks;
    int mismatches = 0;
    double hits = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const HitPointPtr pick = buscar_hitpoint(rays[i], "BODY_ESTRUCTURES", false);
        rawPick(*f.raw, f, rays[i], walks);
        const int wrong = mismatchesOfLastPick(walks);
        hits += static_cast<double>(walks.forward.size() + walks.backward.size());
        if (wrong && mismatches < 5)
            std::fprintf(stderr, "pick %zu: %d hits differ from the raw walk's\n", i, wrong);
        mismatches += wrong;
    }
    const auto ours = [&] {
        for (const Ray& ray : rays)
            benchmark::DoNotOptimize(buscar_hitpoint(ray, "BODY_ESTRUCTURES", false));
    };
    const auto raw = [&] {
        for (const Ray& ray : rays) {
            rawPick(*f.raw, f, ray, walks);
            benchmark::DoNotOptimize(walks);
        }
    };
    bench::compare(state, ours, raw, 1, static_cast<double>(rays.size()));
    state.counters["hits_per_pick"] = hits / static_cast<double>(rays.size());
    state.counters["mismatches"] = mismatches;
    if (mismatches) state.SkipWithError("the raw walk found other hits");
    bench::RatioLast::note("pick_vs_embree", state.counters["ratio"]);
}
BENCHMARK(BM_Pick_VsEmbree)->Unit(benchmark::kMillisecond)->Iterations(15);

// The two raw walks against each other: what the two-level layout alone costs over the flat one.
void BM_RawInstanced_VsFlat(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<Ray> rays = pickRays(f);
    RawWalks walks;
    const auto run = [&](const atlas::bench::RawEmbree& scene) {
        return [&] {
            for (const Ray& ray : rays) {
                rawPick(scene, f, ray, walks);
                benchmark::DoNotOptimize(walks);
            }
        };
    };
    bench::compare(state, run(*f.rawInstanced), run(*f.raw), 1, static_cast<double>(rays.size()));
}
BENCHMARK(BM_RawInstanced_VsFlat)->Unit(benchmark::kMillisecond)->Iterations(9);

// One cast outside a pick (no steady run around it, so it checks the placing as any lone cast
// does) against one rtcIntersect1 on the raw scene: every ray's hit checked equal first.
void BM_Cast_VsEmbree(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<Ray> rays = pickRays(f);
    const float reach = KES::GV::get().RAYCAST.distancia_maxima_de_raycast;
    const uint32_t mask = Layers::current().mask("BODY_ESTRUCTURES");
    auto& world = PhysicsWorld::current();
    int mismatches = 0;
    for (const Ray& ray : rays) {
        const auto ours = world.raycast(ray, reach, mask);
        atlas::bench::RawEmbree::Hit hit{};
        const bool theirs = f.raw->cast(ray.origin, glm::normalize(ray.direction), reach, hit);
        mismatches +=
            ours.has_value() != theirs || (theirs && (ours->object.get() != f.objects[hit.mesh] ||
                                                      ours->triangleIndex != static_cast<int>(hit.triangle) ||
                                                      std::fabs(ours->distance - hit.distance) > 1e-4f));
    }
    const auto cast = [&] {
        for (const Ray& ray : rays)
            benchmark::DoNotOptimize(world.raycast(ray, reach, mask));
    };
    const auto raw = [&] {
        atlas::bench::RawEmbree::Hit hit{};
        for (const Ray& ray : rays)
            benchmark::DoNotOptimize(f.raw->cast(ray.origin, glm::normalize(ray.direction), reach, hit));
    };
    bench::compare(state, cast, raw, 1, static_cast<double>(rays.size()));
    state.counters["mismatches"] = mismatches;
    if (mismatches) state.SkipWithError("the raw cast found other hits");
    bench::RatioLast::note("cast_vs_embree", state.counters["ratio"]);
}
BENCHMARK(BM_Cast_VsEmbree)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_FingerPick(benchmark::State& state) {
    Fixture& f = fixture();
    const glm::vec2 centre(0.5f * kScreen, 0.5f * kScreen);
    for (auto _ : state)
        benchmark::DoNotOptimize(buscar_HitPointOverFinger("BODY_ESTRUCTURES", false, centre));
}
BENCHMARK(BM_FingerPick)->Unit(benchmark::kMillisecond);

} // namespace
