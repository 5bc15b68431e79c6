// Ray casts on a scene of 300 closed meshes with 2 million triangles (few large, many small; a
// fifth of them mirrored), against raw Embree rtcIntersect1 over one world-space scene of the
// same triangles. All 1,000 rays must give the same hits both ways before the two are timed,
// interleaved in rounds; the ratio (ours over raw, per cast) is printed last. A mesh's structure is built at
// the first cast that reaches it: the first cast's time and builds, and those of one cast of every ray after
// it (the warm-up before the timed casts), are printed too.
#include "BenchMeshes.h"
#include "RatioLast.h"
#include "RawEmbree.h"
#include "SameRun.h"
#include "platform/gfx/Mesh.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace platform;
using atlas::bench::sphere;

namespace {

constexpr int kMeshes = 300;
constexpr int kTargetTriangles = 2'000'000;
constexpr int kCheckedRays = 20;
constexpr float kMaxDistance = 100.0f;

struct Fixture {
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::size_t triangles = 0;
    std::unique_ptr<atlas::bench::RawEmbree> raw = std::make_unique<atlas::bench::RawEmbree>();
    std::vector<Ray> rays;
    uint32_t mask = 0;
    double firstCastMs = 0;
    int firstCastBuilds = 0; // meshes built by the first cast
    double warmUpMs = 0;     // one cast of every ray, after the first
    int warmUpBuilds = 0;    // meshes built once every ray was cast
    int mismatches = 0;
};

// The raw scene's nearest front face along the ray.
std::optional<atlas::bench::RawEmbree::Hit> rawCast(const Fixture& f, const Ray& ray) {
    atlas::bench::RawEmbree::Hit hit{};
    if (!f.raw->cast(ray.origin, glm::normalize(ray.direction), kMaxDistance, hit)) return std::nullopt;
    return hit;
}

std::optional<RaycastHit> cast(const Fixture& f, const Ray& ray) {
    return PhysicsWorld::current().raycast(ray, kMaxDistance, f.mask);
}

int objectIndex(const Fixture& f, const RaycastHit& hit) {
    for (std::size_t i = 0; i < f.objects.size(); ++i)
        if (f.objects[i].get() == hit.object.get()) return static_cast<int>(i);
    return -1;
}

// Same object, same triangle, distances within 1e-4.
bool sameHit(const Fixture& f, const std::optional<RaycastHit>& ours,
             const std::optional<atlas::bench::RawEmbree::Hit>& raw) {
    if (!ours || !raw) return !ours && !raw;
    return objectIndex(f, *ours) == static_cast<int>(raw->mesh) &&
           ours->triangleIndex == static_cast<int>(raw->triangle) &&
           std::fabs(ours->distance - raw->distance) <= 1e-4;
}

void placeObjects(Fixture& f) {
    std::mt19937 random(20);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    double weights = 0;
    for (int i = 0; i < kMeshes; ++i)
        weights += 1.0 / (i + 1);
    for (int i = 0; i < kMeshes; ++i) {
        // Triangle counts fall off as 1 / rank: a few large meshes, many small ones.
        const double triangles = kTargetTriangles / weights / (i + 1);
        const int stacks = std::max(3, static_cast<int>(std::lround(std::sqrt(triangles / 4.0))));
        auto object = Scene::current().createObject("S" + std::to_string(i));
        object->layer = Layers::current().number("BODY_ESTRUCTURES");
        object->transform.position = {20.0f * unit(random) - 10.0f, 20.0f * unit(random) - 10.0f,
                                      20.0f * unit(random) - 10.0f};
        object->transform.rotation =
            glm::angleAxis(6.0f * unit(random), glm::normalize(glm::vec3(unit(random), unit(random), 0.5f)));
        const float size = 0.3f + 2.0f * unit(random) * unit(random);
        object->transform.scale = {size * (i % 5 == 0 ? -1.0f : 1.0f), size * 0.7f, size};
        auto mesh = sphere(stacks);
        object->addComponent<MeshCollider>()->mesh = mesh;
        f.raw->add(*mesh, object->localToWorld());
        f.triangles += static_cast<std::size_t>(mesh->triangleCount());
        f.objects.push_back(object);
    }
}

// Rays from a ring around the scene towards points inside it.
void aimRays(Fixture& f) {
    std::mt19937 random(21);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 1000; ++i) {
        const float angle = glm::two_pi<float>() * unit(random);
        const glm::vec3 origin(30.0f * std::cos(angle), 10.0f * unit(random) - 5.0f, 30.0f * std::sin(angle));
        const glm::vec3 target(16.0f * unit(random) - 8.0f, 16.0f * unit(random) - 8.0f,
                               16.0f * unit(random) - 8.0f);
        f.rays.push_back({origin, glm::normalize(target - origin)});
    }
}

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture made;
        Scene::current().start();
        Layers::current().define(9, "BODY_ESTRUCTURES");
        made.mask = Layers::current().mask("BODY_ESTRUCTURES");
        placeObjects(made);
        made.raw->commit();
        aimRays(made);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(cast(made, made.rays[0]));
        made.firstCastMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        made.firstCastBuilds = PhysicsWorld::current().meshBuildCount();
        // Every ray once, so that the timed casts find the meshes they reach built.
        const auto warmStart = std::chrono::steady_clock::now();
        for (const Ray& ray : made.rays)
            benchmark::DoNotOptimize(cast(made, ray));
        made.warmUpMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - warmStart).count();
        made.warmUpBuilds = PhysicsWorld::current().meshBuildCount();
        for (std::size_t i = 0; i < made.rays.size(); ++i) {
            auto ours = cast(made, made.rays[i]);
            auto raw = rawCast(made, made.rays[i]);
            if (sameHit(made, ours, raw)) continue;
            ++made.mismatches;
            std::fprintf(stderr, "ray %zu: ours %s %.6f t%d, raw %s %.6f t%d\n", i,
                         ours ? ours->object->name.c_str() : "-", ours ? ours->distance : 0.0,
                         ours ? ours->triangleIndex : -1,
                         raw ? ("S" + std::to_string(raw->mesh)).c_str() : "-", raw ? raw->distance : 0.0f,
                         raw ? static_cast<int>(raw->triangle) : -1);
        }
        return made;
    }();
    return f;
}

void describe(benchmark::State& state, const Fixture& f) {
    state.counters["triangles"] = static_cast<double>(f.triangles);
    state.counters["meshes"] = static_cast<double>(f.objects.size());
    state.counters["first_cast_ms"] = f.firstCastMs;
    state.counters["first_cast_builds"] = f.firstCastBuilds;
    state.counters["warm_up_ms"] = f.warmUpMs;
    state.counters["warm_up_builds"] = f.warmUpBuilds;
    state.counters["mismatches"] = f.mismatches;
    if (f.mismatches) state.SkipWithError("raw Embree found other hits");
}

// Casts per second on the built scene.
void BM_Raycast(benchmark::State& state) {
    const Fixture& f = fixture();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += cast(f, f.rays[i++ % f.rays.size()]).has_value();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    describe(state, f);
}
BENCHMARK(BM_Raycast);

// Ours and raw Embree over the same 1,000 rays, a batch of each a round.
void BM_Raycast_VsEmbree(benchmark::State& state) {
    const Fixture& f = fixture();
    const auto ours = [&] {
        for (const Ray& ray : f.rays)
            benchmark::DoNotOptimize(cast(f, ray));
    };
    const auto raw = [&] {
        for (const Ray& ray : f.rays)
            benchmark::DoNotOptimize(rawCast(f, ray));
    };
    bench::compare(state, ours, raw, 1, static_cast<double>(f.rays.size()));
    describe(state, f);
    bench::RatioLast::note("raycast_vs_embree", state.counters["ratio"]);
}
BENCHMARK(BM_Raycast_VsEmbree)->Unit(benchmark::kMillisecond)->Iterations(31);

// A cast after one small object moved: the placing level is rebuilt, the meshes are not.
void BM_Raycast_AfterAMove(benchmark::State& state) {
    const Fixture& f = fixture();
    SceneObject& moved = *f.objects.back();
    std::size_t i = 0;
    for (auto _ : state) {
        moved.transform.position.x += (i % 2 ? 0.01f : -0.01f);
        benchmark::DoNotOptimize(cast(f, f.rays[i++ % f.rays.size()]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    describe(state, f);
}
BENCHMARK(BM_Raycast_AfterAMove)->Unit(benchmark::kMicrosecond);

} // namespace
