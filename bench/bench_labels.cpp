// Label placement: 1,000 labels anchored at fixed-seed points in front of a perspective camera,
// placed again as a pass places them (the camera's projection found once, each anchor projected
// once, the label set off from it and eased towards that place), against a plain loop doing the
// same with the same matrices into arrays of its own. Every label's projected anchor, searched
// place and drawn place must equal the loop's (1e-3 pixels) before the two are timed, interleaved
// in rounds; the ratio (per label) is printed last.
// The normal label view's GUI pass at 1280 x 720: 1,998 labels, a quarter of them with hulls of
// five-point clouds, with the camera at rest (markers, leader bands and hull outlines), against
// the same markers, bands and outlines drawn straight through platform/gui. Both must draw the
// same textures at the same screen corners (1e-2 pixels); the ratio should stay at 1.5 or below.
// The quiz's find-point view of the same 1,998 labels, against the same straight drawing, in the
// same run; the ratio should stay at 1.5 or below.
// A foreground visibility pass over 200 labels of five-point clouds on 20 spheres, three in four
// seen and the rest on the far sides (their whole clouds and mirrors searched), against the same
// picks in a plain loop. Both must find the same anchors visible; the ratio should stay at 1.3
// or below.
#include "BenchMeshes.h"
#include "RatioLast.h"
#include "SameRun.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/HitPick.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

using KES::LABELS_lib::ATLAS_LabelList;
using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::LabelPtr;
constexpr int kLabels = 1000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kViewLabels = 1998;
constexpr int kPassLabels = 200;
constexpr int kCloud = 5;

struct Fixture {
    std::vector<std::shared_ptr<ATLAS_Labels>> labels;
    platform::Camera* camera = nullptr;
    LABELS_Script* controller = nullptr;
    std::vector<std::shared_ptr<KES::ObjDat>> spheres;
};

// A pickable sphere structure, as the loader leaves one.
std::shared_ptr<KES::ObjDat> addSphere(int index, glm::vec3 centre, float radius) {
    auto object = platform::Scene::current().createObject("S" + std::to_string(index));
    object->layer = 9;
    object->transform.position = centre;
    object->transform.scale = glm::vec3(radius);
    auto mesh = atlas::bench::sphere(24);
    object->addComponent<platform::MeshFilter>()->mesh = mesh;
    auto renderer = object->addComponent<platform::Renderer>();
    renderer->setSharedMaterial(std::make_shared<platform::Material>());
    object->addComponent<platform::MeshCollider>()->mesh = mesh;
    auto keeper = object->addComponent<KES::ATLAS_ObjDataKeeper>();
    object->addComponent<AsignadorDeInformacion>();
    auto od = keeper->ObjDat;
    od->SOType = KES::SceneObjectType::model3D;
    od->gameObject = object;
    od->renderer = std::static_pointer_cast<platform::Component>(renderer);
    KES::GV::get().STAGEs.main.GOs.InPlay.Add(od);
    return od;
}

Fixture& fixture() {
    static Fixture f = [] {
        Fixture made;
        platform::SystemInfo::setScreen(kWidth, kHeight, 96.0f);
        auto& scene = platform::Scene::current();
        platform::Layers::of(scene).define(9, "BODY_ESTRUCTURES");
        auto cameraObject = scene.createObject("Main Camera");
        cameraObject->transform.position = {0.0f, 0.0f, -12.0f};
        auto camera = cameraObject->addComponent<platform::Camera>();
        camera->isMain = true;
        made.camera = camera.get();
        auto& stage = KES::GV::get().STAGEs.main;
        stage.CAMARA.WorldSpaceCameraPos = cameraObject->transform.position;
        stage.CAMARA.ScreenFrustrum = {0, 0, kWidth, kHeight};
        stage.ACT.LAST.parado = true;
        scene.start();
        made.controller = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        // Ten pairs mirrored in x, so that a mirrored cloud point lands on the twin.
        for (int i = 0; i < 10; ++i) {
            const glm::vec3 c{1.0f + 0.8f * static_cast<float>(i % 5),
                              -1.5f + 1.5f * static_cast<float>(i / 5), 0};
            made.spheres.push_back(addSphere(2 * i, c, 0.35f));
            made.spheres.push_back(addSphere(2 * i + 1, {-c.x, c.y, c.z}, 0.35f));
        }
        std::mt19937 random(23);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < kLabels; ++i) {
            auto label = std::make_shared<ATLAS_Labels>();
            label->NULL_ = false;
            label->dist = 0.5f + 0.5f * unit(random);
            label->WorldPosition = {4.0f * unit(random), 3.0f * unit(random), 2.0f * unit(random)};
            label->LAST_anclaje_visible = true;
            made.labels.push_back(std::move(label));
        }
        return made;
    }();
    return f;
}

// The plain loop: the camera's matrix, pixel rectangle, centre and step once, then each label's
// anchor through them (read where the pass reads it), its place set off from the centre, and its
// drawn place eased towards that one or jumping there.
struct PlainPlaces {
    std::vector<glm::vec2> origin, searched, actual;
};

void place(const KES::LABELS_lib::PlacementPass& pass,
           const std::vector<std::shared_ptr<ATLAS_Labels>>& labels, PlainPlaces& out) {
    const glm::mat4 viewProjection = pass.projection->viewProjection;
    const glm::vec4 rect(pass.projection->pixelRect);
    const float step = pass.step, farOff = 0.25f * pass.width;
    const glm::vec2 centre = pass.centre;
    out.origin.resize(labels.size());
    out.searched.resize(labels.size());
    out.actual.resize(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ATLAS_Labels& label = *labels[i];
        const glm::vec4 clip = viewProjection * glm::vec4(label.WorldPosition, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 origin = glm::vec2(rect.x, rect.y) + (ndc * 0.5f + 0.5f) * glm::vec2(rect.z, rect.w);
        const glm::vec2 target = origin + KES::LABELS_lib::UnitTowards(centre, origin) * step * label.dist;
        const glm::vec2 eased = target + (out.actual[i] - target) * 0.95f;
        const bool jump =
            label.dist < 0.1f || !label.LAST_anclaje_visible || glm::distance(eased, target) > farOff;
        out.origin[i] = origin;
        out.searched[i] = target;
        out.actual[i] = label.cavity > 0 ? origin : (jump ? target : eased);
    }
}

void placeAll(Fixture& f) {
    KES::LABELS_lib::PlaceLabels(f.labels, KES::LABELS_lib::PlacementPass::Now());
}

void BM_LabelPlacement_VsPlainLoop(benchmark::State& state) {
    Fixture& f = fixture();
    PlainPlaces plain;
    for (const auto& label : f.labels)
        plain.actual.push_back(label->Screen_Actual_Position);
    const auto reference = [&] {
        place(KES::LABELS_lib::PlacementPass::Now(), f.labels, plain);
        benchmark::DoNotOptimize(plain.actual.data());
    };
    placeAll(f);
    reference();
    int mismatches = 0;
    const auto near = [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) <= 1e-3f; };
    for (std::size_t i = 0; i < f.labels.size(); ++i) {
        const auto& l = *f.labels[i];
        if (!near(l.ScreenPoint_Origin, plain.origin[i]) ||
            !near(l.Screen_Searched_Position, plain.searched[i]) ||
            !near(l.Screen_Actual_Position, plain.actual[i])) {
            if (mismatches++ < 5)
                std::fprintf(stderr, "label %zu: placed at (%.3f, %.3f), the loop (%.3f, %.3f)\n", i,
                             l.Screen_Actual_Position.x, l.Screen_Actual_Position.y, plain.actual[i].x,
                             plain.actual[i].y);
        }
    }
    bench::compare(
        state, [&] { placeAll(f); }, reference, 20, static_cast<double>(f.labels.size()));
    state.counters["mismatches"] = mismatches;
    if (mismatches) state.SkipWithError("the plain loop placed the labels elsewhere");
    bench::RatioLast::note("label_placement_vs_plain_loop", state.counters["ratio"]);
}
BENCHMARK(BM_LabelPlacement_VsPlainLoop)->Iterations(31);

// A list of the view's labels in front of the camera; every fourth one has a hull of five cloud
// points around its anchor.
std::shared_ptr<ATLAS_LabelList> viewLabels() {
    std::mt19937 random(31);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto list = std::make_shared<ATLAS_LabelList>(kViewLabels + 2);
    for (int i = 0; i < kViewLabels; ++i) {
        auto label = std::make_shared<ATLAS_Labels>();
        label->SetID("lb" + std::to_string(i));
        label->WorldPosition = {5.0f * unit(random), 3.0f * unit(random), 2.0f * unit(random)};
        label->color = {0.5f + 0.5f * unit(random), 0.8f, 0.9f, 1.0f};
        label->Initilize_clouds(40);
        if (i % 4 == 0) {
            label->HullZoom = 1;
            for (int k = 0; k < kCloud; ++k) {
                auto P = std::make_shared<CloudPoint>();
                P->V = label->WorldPosition + 0.15f * glm::vec3(unit(random), unit(random), 0.0f);
                label->multiple_surface_POINTARRAY[static_cast<std::size_t>(k)] = P;
            }
        }
        list->Anadir_Label(label);
    }
    return list;
}

// What our pass drew: each texture with its rectangle as given, tint and rotation about its pivot.
struct Drawn {
    platform::GuiRect rect;
    const platform::Texture* texture;
    platform::Color tint;
    float rotation;
    glm::vec2 pivot;
};

std::vector<Drawn> drawList(const platform::GuiPassRecord& pass) {
    std::vector<Drawn> list;
    glm::vec2 pivot{0.0f};
    for (const auto& r : pass.controls) {
        if (r.kind == platform::GuiControlKind::MatrixChange) pivot = r.pivot;
        if (r.kind != platform::GuiControlKind::Texture) continue;
        list.push_back({r.rect, platform::Gui::icon(r.image), r.tint, r.rotation, pivot});
    }
    return list;
}

void drawStraight(const std::vector<Drawn>& list) {
    for (const auto& d : list) {
        platform::Gui::setColor(d.tint);
        if (d.rotation != 0) platform::Gui::rotateAroundPivot(d.rotation, d.pivot);
        platform::Gui::drawTexture(d.rect, d.texture);
        if (d.rotation != 0) platform::Gui::setMatrix(glm::mat4(1.0f));
    }
    platform::Gui::setColor({1, 1, 1, 1});
}

int differentCorners(const platform::GuiPassRecord& a, const platform::GuiPassRecord& b) {
    std::vector<const platform::GuiRecord*> x, y;
    for (const auto& r : a.controls)
        if (r.kind == platform::GuiControlKind::Texture) x.push_back(&r);
    for (const auto& r : b.controls)
        if (r.kind == platform::GuiControlKind::Texture) y.push_back(&r);
    if (x.size() != y.size())
        return static_cast<int>(x.size() > y.size() ? x.size() - y.size() : y.size() - x.size());
    int different = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t k = 0; k < 4; ++k)
            if (x[i]->image != y[i]->image || glm::length(x[i]->corners[k] - y[i]->corners[k]) > 1e-2f) {
                ++different;
                break;
            }
    return different;
}

// One label view's pass over the view's labels against the same textures drawn straight.
void ViewVsStraight(benchmark::State& state, void (LABELS_Script::*view)(), const char* note) {
    Fixture& f = fixture();
    auto& labels = KES::GV::get().STAGEs.main.LABELs;
    labels.selectedLL = viewLabels();
    for (const auto& label : labels.selectedLL->Labels)
        if (label) label->Refresh_ConvexHull();
    platform::GuiContext gui;
    const auto ours = [&] {
        gui.beginPass(kWidth, kHeight);
        (f.controller->*view)();
        gui.endPass();
    };
    // The second pass draws the outlines, and the placement settles in a few.
    for (int i = 0; i < 4; ++i)
        ours();
    const platform::GuiPassRecord drawnByUs = gui.recorder().last();
    const std::vector<Drawn> list = drawList(drawnByUs);
    const auto reference = [&] {
        gui.beginPass(kWidth, kHeight);
        drawStraight(list);
        gui.endPass();
    };
    reference();
    const int different = differentCorners(drawnByUs, gui.recorder().last());
    int bands = 0;
    for (const auto& d : list)
        bands += d.rotation != 0 ? 1 : 0;
    bench::compare(state, ours, reference, 3);
    state.counters["textures"] = static_cast<double>(list.size());
    state.counters["bands"] = bands;
    state.counters["different"] = different;
    if (different) state.SkipWithError("the straight drawing put other textures elsewhere");
    bench::RatioLast::note(note, state.counters["ratio"]);
}

void BM_LabelView_VsStraightDrawing(benchmark::State& state) {
    ViewVsStraight(state, &LABELS_Script::MakeGUI_Etiquetas, "label_view_vs_straight_drawing");
}
BENCHMARK(BM_LabelView_VsStraightDrawing)->Iterations(21);

// The quiz's find-point view of the same labels, none answered: markers tinted by their labels'
// colours and the outlines, no names.
void BM_FindPointView_VsStraightDrawing(benchmark::State& state) {
    ViewVsStraight(state, &LABELS_Script::MakeGUI_Test_FindPoint, "find_point_view_vs_straight_drawing");
}
BENCHMARK(BM_FindPointView_VsStraightDrawing)->Iterations(21);

// 200 labels with five-point clouds on the spheres: three in four on the near side, the rest on
// the far side (cloud and mirrors all hidden behind the near side).
std::shared_ptr<ATLAS_LabelList> passLabels(Fixture& f) {
    std::mt19937 random(37);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto list = std::make_shared<ATLAS_LabelList>(kPassLabels + 2);
    for (int i = 0; i < kPassLabels; ++i) {
        const auto& od = f.spheres[static_cast<std::size_t>(i) % f.spheres.size()];
        const glm::vec3 centre = od->gameObject->transform.position;
        const bool far = i % 4 == 3;
        auto label = std::make_shared<ATLAS_Labels>();
        label->SetID("lp" + std::to_string(i));
        label->asociated_OD = od;
        label->associated_ATLAS_Estructure_Transform = od->gameObject;
        label->Initilize_clouds(40);
        for (int k = 0; k < kCloud; ++k) {
            // On the surface of the sphere, facing the camera (or away from it).
            glm::vec3 d{0.3f * unit(random), 0.3f * unit(random), -1.0f};
            d = glm::normalize(d);
            if (far) d.z = -d.z;
            auto P = std::make_shared<CloudPoint>();
            P->V = centre + 0.35f * d;
            P->Transform = od->gameObject;
            label->multiple_surface_POINTARRAY[static_cast<std::size_t>(k)] = P;
        }
        label->WorldPosition = label->multiple_surface_POINTARRAY[0]->V;
        list->Anadir_Label(label);
    }
    return list;
}

// The picks the pass makes: the anchor's, then for a hidden one every cloud point's and its
// mirror's. A label is seen when the pick through its anchor lands on it.
int plainPicks(const Fixture& f, const ATLAS_LabelList& list,
               std::vector<KES::HITTING_lib::HitPointPtr>& hits) {
    hits.clear();
    int seen = 0;
    const float near = KES::GV::get().STAGEs.main.CAMARA.CurrentOrthoSize * 3 / static_cast<float>(kWidth);
    const auto pick = [&](glm::vec3 world) {
        const glm::vec3 s = f.camera->worldToScreenPoint(world);
        hits.push_back(KES::HITTING_lib::buscar_hitpoint(f.camera->screenPointToRay({s.x, s.y}),
                                                         "BODY_ESTRUCTURES", false));
        return hits.back();
    };
    for (const auto& label : list.Labels) {
        if (!label) break;
        const auto& cloud = label->multiple_surface_POINTARRAY;
        const auto anchor = pick(cloud[0]->V);
        if (!anchor->NULL_hit &&
            glm::distance(anchor->RaycastHit.point, cloud[0]->V) < std::max(near, 1e-3f)) {
            ++seen;
            continue;
        }
        for (const auto& P : cloud) {
            if (!P || KES::LABELS_lib::IsEmptyPosition(P->V)) break;
            pick(P->V);
            pick({-P->V.x, P->V.y, P->V.z});
        }
    }
    return seen;
}

void BM_VisibilityPass_VsPlainPicks(benchmark::State& state) {
    Fixture& f = fixture();
    auto& labels = KES::GV::get().STAGEs.main.LABELs;
    labels.selectedLL = passLabels(f);
    const ATLAS_LabelList& list = *labels.selectedLL;
    std::vector<KES::HITTING_lib::HitPointPtr> hits;
    const auto ours = [&] { f.controller->Comprobar_visibilidad_del_labels(false); };
    const auto reference = [&] {
        benchmark::DoNotOptimize(plainPicks(f, list, hits));
        benchmark::DoNotOptimize(hits.data());
    };
    ours();
    int seenByPass = 0;
    for (const auto& label : list.Labels)
        if (label && label->Su_PuntoDeAnclaje_esta_visible) ++seenByPass;
    const int seenByLoop = plainPicks(f, list, hits);
    bench::compare(state, ours, reference, 5);
    state.counters["seen"] = seenByPass;
    state.counters["picks"] = static_cast<double>(hits.size());
    if (seenByPass != seenByLoop || seenByPass == 0 || seenByPass == kPassLabels) {
        std::fprintf(stderr, "the pass saw %d anchors, the loop %d\n", seenByPass, seenByLoop);
        state.SkipWithError("the plain picks found other anchors");
    }
    bench::RatioLast::note("visibility_pass_vs_plain_picks", state.counters["ratio"]);
}
BENCHMARK(BM_VisibilityPass_VsPlainPicks)->Iterations(21);

} // namespace
