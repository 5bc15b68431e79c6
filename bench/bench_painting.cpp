// Colour-ball painting on a 20,000-triangle sphere with ten shapes (balls and short chains).
// 1. The 128-texel repaint after an eleventh shape is added, the ten older shapes copied from
//    their caches, against the same repaint with every cache dropped. Every texel the full
//    repaint colours must hold the same colour in ours; the ratio should stay at 1/3 or below.
// 2. The 1024-texel painting (every cache dropped) against a plain painter that keeps, for each
//    triangle, the segments whose reach meets its box, and tests its texels against those. Both must
//    give the same colour wherever the plain painter's colour runs unchanged over five texels of
//    a row (the smoothing leaves those alone). The plain painter stops at the colours: ours also
//    fills the gaps, smooths, keeps its per-shape caches of a million slots each (built afresh by
//    every full painting) and tests round the chains' whole lines, not their segments, so the
//    ratio is well above 1 (about 14 when measured).
#include "BenchSetup.h"
#include "RatioLast.h"
#include "SameRun.h"
#include "annotation/ColorBallPainting.h"
#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/MaterialState.h"
#include "render/RenderPacks.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::ColorShape;

constexpr int kCells = 100; // 100 rings of 100 squares: 20,000 triangles

struct Fixture {
    bench::SilentLog silent;
    std::shared_ptr<KES::ObjDat> od;
    LABELS_Script* labels = nullptr;
    std::shared_ptr<ColorShape> extra;

    Fixture() {
        platform::Log::setSink(&silent);
        KES::GV::Rebuild();
        auto& scene = platform::Scene::current();
        labels = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        auto object = scene.createObject("Plane");
        auto filter = object->addComponent<platform::MeshFilter>();
        filter->mesh = SphereMesh();
        od = std::make_shared<KES::ObjDat>();
        od->gameObject = object;
        od->meshFilter = filter;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> at(0.2f, 0.8f), colour(0.2f, 1.0f);
        for (int i = 0; i < 11; ++i) {
            auto s = std::make_shared<ColorShape>();
            const int points = 1 + i % 3;
            const glm::vec2 start{at(random), at(random)};
            const glm::vec4 c{colour(random), colour(random), colour(random), 1};
            for (int k = 0; k < points; ++k) {
                auto p = std::make_shared<CloudPoint>();
                p->V = OnSphere(start + glm::vec2(0.01f, 0.012f) * static_cast<float>(k));
                p->paintradius = 0.05f;
                p->color = c;
                s->points.push_back(p);
            }
            if (i < 10)
                od->AdH.colorshapes.push_back(s);
            else
                extra = s;
        }
    }

    // A unit sphere of rings and slices; u runs round it, v from pole to pole.
    static std::shared_ptr<platform::Mesh> SphereMesh() {
        auto m = std::make_shared<platform::Mesh>();
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) {
                const glm::vec2 f{static_cast<float>(i) / kCells, static_cast<float>(j) / kCells};
                m->positions.push_back(OnSphere(f));
                m->uv.push_back(f);
            }
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const auto a = static_cast<uint32_t>(j * (kCells + 1) + i), b = a + 1, c = a + kCells + 1,
                           d = c + 1;
                m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
            }
        return m;
    }
    static glm::vec3 OnSphere(glm::vec2 f) {
        const float phi = f.x * 6.2831853f, theta = f.y * 3.14159265f;
        return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    }

    void DropCaches() {
        for (auto& s : od->AdH.colorshapes)
            s->afectedpixels_res = -1;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::vector<platform::Color32> Pixels(const KES::ObjDat& od) {
    return od.AdH._OverlayTex->pixels();
}

bool Painted(platform::Color32 c) {
    return !(c == platform::Color32{255, 255, 255, 255}) && !(c == platform::Color32{0, 0, 0, 255});
}

void BM_RepaintAfterAShape_VsEveryCacheDropped(benchmark::State& state) {
    Fixture& f = fixture();
    auto& list = f.od->AdH.colorshapes;
    list.resize(10);
    f.DropCaches();
    f.labels->Refresh_TEXURECOLOR(f.od, false);
    list.push_back(f.extra);
    const auto ours = [&] {
        f.extra->afectedpixels_res = -1;
        f.labels->Refresh_TEXURECOLOR(f.od, false);
    };
    const auto reference = [&] {
        f.DropCaches();
        f.labels->Refresh_TEXURECOLOR(f.od, false);
        // Leave the ten older caches built for the next call of ours.
    };
    reference();
    const auto full = Pixels(*f.od);
    ours();
    const auto cached = Pixels(*f.od);
    int mismatches = 0, painted = 0;
    for (std::size_t t = 0; t < full.size(); ++t) {
        if (!Painted(full[t])) continue;
        ++painted;
        if (!(cached[t] == full[t]) && mismatches++ < 5) std::fprintf(stderr, "texel %zu differs\n", t);
    }
    bench::compare(state, ours, reference, 5);
    state.counters["mismatches"] = mismatches;
    state.counters["painted"] = painted;
    if (mismatches || painted == 0) state.SkipWithError("the cached repaint coloured other texels");
    bench::RatioLast::note("repaint_128_cached_vs_rebuilt", state.counters["ratio"]);
}
BENCHMARK(BM_RepaintAfterAShape_VsEveryCacheDropped)->Iterations(15);

// Every texel of every triangle against the segments that may reach it (the mirror is not used).
std::vector<glm::vec4> PlainPainter(const platform::Mesh& mesh,
                                    const std::vector<std::shared_ptr<ColorShape>>& shapes, int R) {
    std::vector<std::unique_ptr<ColorShape>> segments;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto& pts = shapes[i]->points;
        for (std::size_t k = 0; k < pts.size(); ++k) {
            if (pts.size() > 1 && k == 0) continue;
            auto s = std::make_unique<ColorShape>();
            s->order = static_cast<int>(i);
            s->reference_shape = shapes[i].get();
            auto b = std::make_shared<CloudPoint>(*pts[k]);
            if (pts.size() == 1) b->V += glm::vec3(0.00001f);
            s->points = {pts.size() == 1 ? pts[0] : pts[k - 1], b};
            segments.push_back(std::move(s));
        }
    }
    // A segment colours nothing farther from its middle than its radius and half its length.
    std::vector<glm::vec4> reach;
    for (const auto& s : segments) {
        const glm::vec3 A = s->points[0]->V, B = s->points[1]->V, M = (A + B) * 0.5f;
        reach.emplace_back(M, s->points[0]->paintradius + glm::length(M - A));
    }
    std::vector<glm::vec4> K(static_cast<std::size_t>(R) * R, glm::vec4(0, 0, 0, 1));
    const float Rf = static_cast<float>(R);
    std::vector<const ColorShape*> near;
    for (int k = 0; k < mesh.triangleCount(); ++k) {
        const uint32_t i1 = mesh.indices[3 * k], i2 = mesh.indices[3 * k + 1], i3 = mesh.indices[3 * k + 2];
        const glm::vec3 p1 = mesh.positions[i1], p2 = mesh.positions[i2], p3 = mesh.positions[i3];
        const glm::vec3 boxLo = glm::min(p1, glm::min(p2, p3)), boxHi = glm::max(p1, glm::max(p2, p3));
        near.clear();
        for (std::size_t g = 0; g < segments.size(); ++g) {
            const glm::vec3 centre(reach[g]);
            const glm::vec3 gap = glm::max(glm::vec3(0.0f), glm::max(boxLo - centre, centre - boxHi));
            if (glm::dot(gap, gap) <= reach[g].w * reach[g].w) near.push_back(segments[g].get());
        }
        if (near.empty()) continue;
        const glm::vec2 a = mesh.uv[i1], b = mesh.uv[i2], c = mesh.uv[i3];
        const glm::vec2 lo = glm::min(a, glm::min(b, c)) * Rf, hi = glm::max(a, glm::max(b, c)) * Rf;
        for (int x = static_cast<int>(std::floor(lo.x)); static_cast<float>(x) < hi.x && x < R; ++x)
            for (int y = static_cast<int>(std::floor(lo.y)); static_cast<float>(y) < hi.y && y < R; ++y) {
                const glm::vec2 q{static_cast<float>(x) / Rf, static_cast<float>(y) / Rf};
                if (!LABELS_Script::PointInTriangle(q, a, b, c)) continue;
                const LABELS_Script::Barycentric w(a, b, c, q);
                const glm::vec3 s3 =
                    w.Interpolate(mesh.positions[i1], mesh.positions[i2], mesh.positions[i3]);
                for (const ColorShape* s : near) {
                    const glm::vec4 answer = LABELS_Script::MustAddColor(s3, *s);
                    if (!KES::ASIGNADORES_lib::SameColor(answer, glm::vec4(0, 0, 0, 1)))
                        K[static_cast<std::size_t>(x + y * R)] = answer;
                }
            }
    }
    return K;
}

void BM_Painting1024_VsPlainPainter(benchmark::State& state) {
    Fixture& f = fixture();
    KES::GV::get().QUALITYs.Current_AQ_int = 3;
    auto& list = f.od->AdH.colorshapes;
    list.resize(10);
    const auto& mesh = *f.od->meshFilter->mesh;
    std::vector<glm::vec4> plain;
    const auto ours = [&] {
        f.DropCaches();
        f.labels->Refresh_TEXURECOLOR(f.od, true);
    };
    const auto reference = [&] {
        plain = PlainPainter(mesh, list, 1024);
        benchmark::DoNotOptimize(plain.data());
    };
    ours();
    reference();
    const auto pixels = Pixels(*f.od);
    int mismatches = 0, compared = 0;
    for (std::size_t t = 0; t + 4 < plain.size(); ++t) {
        if (KES::ASIGNADORES_lib::SameColor(plain[t], glm::vec4(0, 0, 0, 1))) continue;
        bool run = true;
        for (std::size_t d = 1; d <= 4; ++d)
            run = run && plain[t + d] == plain[t];
        if (!run || (t % 1024) + 4 >= 1024) continue;
        ++compared;
        const platform::Color32 want = platform::toColor32(plain[t]);
        const platform::Color32 got = pixels[t];
        const bool close =
            std::abs(want.r - got.r) <= 1 && std::abs(want.g - got.g) <= 1 && std::abs(want.b - got.b) <= 1;
        if (!close && mismatches++ < 5) std::fprintf(stderr, "texel %zu differs\n", t);
    }
    bench::compare(state, ours, reference, 1);
    state.counters["mismatches"] = mismatches;
    state.counters["compared"] = compared;
    if (mismatches || compared == 0) state.SkipWithError("the plain painter coloured other texels");
    bench::RatioLast::note("painting_1024_vs_plain_painter", state.counters["ratio"]);
}
BENCHMARK(BM_Painting1024_VsPlainPainter)->Iterations(5);

} // namespace
