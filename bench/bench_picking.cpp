// Picks on a scene of 300 closed spheres, nested three deep and overlapping, with about 2 million
// triangles, seen by an orthographic camera so that rays through the view cross 10 to 40
// surfaces on average. 1,000 picks through fixed-seed screen points; the casts of the first 20
// picks (rebuilt from their records: each walk starts at the ray end and steps on from every
// hit) are answered again by a plain loop over every triangle, whose hits must equal the casts'
// (1e-4). One finger pick is timed on its own. The first pick, and one pick through every point
// after it (which build the structures of the meshes they reach), are timed before the rest.
#include "BenchMeshes.h"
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

struct WorldTriangle {
    glm::dvec3 a, b, c;
    int triangle;
    const SceneObject* object;
};

struct BruteHit {
    double distance;
    int triangle;
    const SceneObject* object;
};

struct Fixture {
    std::vector<WorldTriangle> triangles;
    std::vector<glm::vec2> screens;
    Camera* camera = nullptr;
    glm::vec3 centre{0.0f};
    float radius = 1.0f;
    double firstPickMs = 0;
    int firstPickBuilds = 0; // mesh structures built by the first pick
    double warmUpMs = 0;     // one pick through every point, after the first
    int warmUpBuilds = 0;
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

    const glm::dmat4 m(object->localToWorld());
    for (int t = 0; t < mesh->triangleCount(); ++t) {
        auto corner = [&](int k) {
            return glm::dvec3(m * glm::dvec4(glm::dvec3(mesh->positions[mesh->indices[3 * t + k]]), 1.0));
        };
        f.triangles.push_back({corner(0), corner(1), corner(2), t, object.get()});
    }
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
        return made;
    }();
    return f;
}

std::optional<BruteHit> bruteForce(const Fixture& f, const Ray& ray, double maxDistance) {
    const glm::dvec3 o(ray.origin), d(ray.direction);
    const double length = glm::length(d);
    const glm::dvec3 u = d / length;
    std::optional<BruteHit> best;
    double limit = maxDistance;
    for (const WorldTriangle& w : f.triangles) {
        const glm::dvec3 e = w.b - w.a, g = w.c - w.a, p = glm::cross(u, g);
        const double det = glm::dot(e, p);
        if (!(det > 1e-300)) continue;
        const glm::dvec3 s = o - w.a;
        const double a = glm::dot(s, p) / det;
        if (a < 0.0 || a > 1.0) continue;
        const glm::dvec3 q = glm::cross(s, e);
        const double b = glm::dot(u, q) / det;
        if (b < 0.0 || a + b > 1.0) continue;
        const double t = glm::dot(g, q) / det;
        if (t > 0.0 && t < limit) {
            limit = t;
            best = BruteHit{t, w.triangle, w.object};
        }
    }
    return best;
}

struct Cast {
    Ray ray;
    const ATLAS_HitPoint* expected; // nullptr: the walk's last cast, a miss
};

// The casts of the last pick, rebuilt from its records in the order each walk made them.
std::vector<Cast> castsOfLastPick(const Ray& pickRay) {
    const glm::vec3 U = glm::normalize(pickRay.direction);
    const float reach = KES::GV::get().RAYCAST.distancia_maxima_de_raycast;
    std::vector<const ATLAS_HitPoint*> forward, backward;
    for (const auto& r : Working().Array_de_Hits_NEW)
        (r->direccion == HitFaceView::forward ? forward : backward).push_back(r.get());
    std::sort(forward.begin(), forward.end(),
              [](auto* a, auto* b) { return a->ForwardCount < b->ForwardCount; });
    std::sort(backward.begin(), backward.end(),
              [](auto* a, auto* b) { return a->BackwardCount < b->BackwardCount; });
    std::vector<Cast> casts;
    const auto walk = [&](glm::vec3 p, float sign, const std::vector<const ATLAS_HitPoint*>& hits) {
        for (size_t i = 0; i <= hits.size(); ++i) {
            casts.push_back(
                {{p + sign * kStep * U, sign * pickRay.direction}, i < hits.size() ? hits[i] : nullptr});
            if (i < hits.size()) p = hits[i]->RaycastHit.point;
        }
    };
    walk(pickRay.origin, 1.0f, forward);
    walk(pickRay.origin + U * reach, -1.0f, backward);
    return casts;
}

bool same(const std::optional<BruteHit>& brute, const ATLAS_HitPoint* expected) {
    if (!expected || !brute) return !expected && !brute;
    return brute->object == expected->RaycastHit.object.get() &&
           brute->triangle == expected->RaycastHit.triangleIndex &&
           std::fabs(brute->distance - expected->RaycastHit.distance) <= 1e-4;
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
            casts += static_cast<double>(castsOfLastPick(ray).size());
            ++picks;
        }
    }
    const double n = static_cast<double>(picks);
    state.counters["ms_per_pick"] = 1e3 * pickSeconds / n;
    state.counters["casts_per_pick"] = casts / n;
    state.counters["intersections_per_pick"] = intersections / n;
    state.counters["fewest_intersections"] = fewest;
    state.counters["most_intersections"] = most;
    state.counters["triangles"] = static_cast<double>(f.triangles.size());
    state.counters["first_pick_ms"] = f.firstPickMs;
    state.counters["first_pick_builds"] = f.firstPickBuilds;
    state.counters["warm_up_ms"] = f.warmUpMs;
    state.counters["warm_up_builds"] = f.warmUpBuilds;
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first 20 picks, each cast also answered by the loop over every triangle.
void BM_Pick_VsBruteForce(benchmark::State& state) {
    Fixture& f = fixture();
    using Clock = std::chrono::steady_clock;
    const float reach = KES::GV::get().RAYCAST.distancia_maxima_de_raycast;
    double oursSeconds = 0, bruteSeconds = 0;
    int mismatches = 0, picks = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCheckedPicks; ++i) {
            const Ray ray = f.camera->screenPointToRay(f.screens[static_cast<size_t>(i)]);
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(buscar_hitpoint(ray, "BODY_ESTRUCTURES", false));
            oursSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            const auto t1 = Clock::now();
            int pickMismatches = 0;
            for (const Cast& c : castsOfLastPick(ray))
                pickMismatches +=
                    !same(bruteForce(f, c.ray, reach * glm::length(c.ray.direction)), c.expected);
            const double brute = std::chrono::duration<double>(Clock::now() - t1).count();
            bruteSeconds += brute;
            mismatches += pickMismatches;
            ++picks;
            std::fprintf(stderr, "pick %2d: brute force %.1f ms, %d mismatches\n", i, 1e3 * brute,
                         pickMismatches);
        }
    }
    state.counters["ms_per_pick"] = 1e3 * oursSeconds / picks;
    state.counters["brute_ms_per_pick"] = 1e3 * bruteSeconds / picks;
    state.counters["ratio"] = bruteSeconds / oursSeconds;
    state.counters["mismatches"] = mismatches;
    if (mismatches) state.SkipWithError("the brute-force loop found other hits");
}
BENCHMARK(BM_Pick_VsBruteForce)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FingerPick(benchmark::State& state) {
    Fixture& f = fixture();
    const glm::vec2 centre(0.5f * kScreen, 0.5f * kScreen);
    for (auto _ : state)
        benchmark::DoNotOptimize(buscar_HitPointOverFinger("BODY_ESTRUCTURES", false, centre));
}
BENCHMARK(BM_FingerPick)->Unit(benchmark::kMillisecond);

} // namespace
