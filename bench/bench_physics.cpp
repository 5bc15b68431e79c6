// Ray casts on a scene of 300 closed meshes with 2 million triangles (few large, many small; a
// fifth of them mirrored), against a brute-force loop over every triangle of the scene. The
// first 20 rays must give the same hits both ways; the casts per second of each way and their
// ratio are printed as counters. A mesh's structure is built at the first cast that reaches it:
// the first cast's time and builds, and those of one cast of every ray after it (the warm-up
// before the timed casts), are printed too.
#include "BenchMeshes.h"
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

// One triangle of the scene in world coordinates, wound so that its front side is cross(b-a, c-a).
struct WorldTriangle {
    glm::dvec3 a, b, c;
    int triangle;
    int object;
};

struct BruteHit {
    double distance;
    int triangle;
    int object;
};

struct Fixture {
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<WorldTriangle> triangles;
    std::vector<Ray> rays;
    uint32_t mask = 0;
    double firstCastMs = 0;
    int firstCastBuilds = 0; // meshes built by the first cast
    double warmUpMs = 0;     // one cast of every ray, after the first
    int warmUpBuilds = 0;    // meshes built once every ray was cast
    int mismatches = 0;
};

std::vector<WorldTriangle> worldTriangles(const SceneObject& object, const Mesh& mesh, int index) {
    const glm::dmat4 m(object.localToWorld());
    const bool mirrored = glm::determinant(glm::dmat3(m)) < 0.0;
    std::vector<WorldTriangle> out;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        auto corner = [&](int k) {
            return glm::dvec3(m * glm::dvec4(glm::dvec3(mesh.positions[mesh.indices[3 * t + k]]), 1.0));
        };
        WorldTriangle w{corner(0), corner(1), corner(2), t, index};
        if (mirrored) std::swap(w.b, w.c);
        out.push_back(w);
    }
    return out;
}

// The nearest front face along the ray, every triangle tested.
std::optional<BruteHit> bruteForce(const Fixture& f, const Ray& ray) {
    const glm::dvec3 o(ray.origin), d = glm::normalize(glm::dvec3(ray.direction));
    std::optional<BruteHit> best;
    double limit = kMaxDistance;
    for (const WorldTriangle& w : f.triangles) {
        const glm::dvec3 e = w.b - w.a, g = w.c - w.a, p = glm::cross(d, g);
        const double det = glm::dot(e, p); // > 0 when the ray meets the front side
        if (!(det > 1e-300)) continue;
        const glm::dvec3 s = o - w.a;
        const double u = glm::dot(s, p) / det;
        if (u < 0.0 || u > 1.0) continue;
        const glm::dvec3 q = glm::cross(s, e);
        const double v = glm::dot(d, q) / det;
        if (v < 0.0 || u + v > 1.0) continue;
        const double t = glm::dot(g, q) / det;
        if (t > 0.0 && t < limit) {
            limit = t;
            best = BruteHit{t, w.triangle, w.object};
        }
    }
    return best;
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
bool sameHit(const Fixture& f, const std::optional<RaycastHit>& ours, const std::optional<BruteHit>& brute) {
    if (!ours || !brute) return !ours && !brute;
    return objectIndex(f, *ours) == brute->object && ours->triangleIndex == brute->triangle &&
           std::fabs(ours->distance - brute->distance) <= 1e-4;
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
        auto own = worldTriangles(*object, *mesh, i);
        f.triangles.insert(f.triangles.end(), own.begin(), own.end());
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
        for (int i = 0; i < kCheckedRays; ++i) {
            auto ours = cast(made, made.rays[i]);
            auto brute = bruteForce(made, made.rays[i]);
            if (sameHit(made, ours, brute)) continue;
            ++made.mismatches;
            std::fprintf(stderr, "ray %d: ours %s %.6f t%d, brute force %s %.6f t%d\n", i,
                         ours ? ours->object->name.c_str() : "-", ours ? ours->distance : 0.0,
                         ours ? ours->triangleIndex : -1,
                         brute ? ("S" + std::to_string(brute->object)).c_str() : "-",
                         brute ? brute->distance : 0.0, brute ? brute->triangle : -1);
        }
        return made;
    }();
    return f;
}

void describe(benchmark::State& state, const Fixture& f) {
    state.counters["triangles"] = static_cast<double>(f.triangles.size());
    state.counters["meshes"] = static_cast<double>(f.objects.size());
    state.counters["first_cast_ms"] = f.firstCastMs;
    state.counters["first_cast_builds"] = f.firstCastBuilds;
    state.counters["warm_up_ms"] = f.warmUpMs;
    state.counters["warm_up_builds"] = f.warmUpBuilds;
    state.counters["mismatches"] = f.mismatches;
    if (f.mismatches) state.SkipWithError("the brute-force loop found other hits");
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

// Ours and the brute-force loop interleaved on the checked rays: 1000 of ours per brute-force ray.
void BM_Raycast_VsBruteForce(benchmark::State& state) {
    const Fixture& f = fixture();
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, bruteTime{};
    int64_t oursCasts = 0, bruteCasts = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = f.rays[i++ % kCheckedRays];
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(bruteForce(f, ray));
        auto t1 = Clock::now();
        for (int k = 0; k < 1000; ++k)
            benchmark::DoNotOptimize(cast(f, f.rays[k % kCheckedRays]));
        auto t2 = Clock::now();
        bruteTime += t1 - t0, oursTime += t2 - t1;
        bruteCasts += 1, oursCasts += 1000;
    }
    const double ours = static_cast<double>(oursCasts) / std::chrono::duration<double>(oursTime).count();
    const double brute = static_cast<double>(bruteCasts) / std::chrono::duration<double>(bruteTime).count();
    state.counters["casts_per_s"] = ours;
    state.counters["brute_casts_per_s"] = brute;
    state.counters["ratio"] = ours / brute;
    describe(state, f);
}
BENCHMARK(BM_Raycast_VsBruteForce)->Unit(benchmark::kMillisecond);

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
