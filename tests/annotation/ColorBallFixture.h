/*
 * Gives tests a labels controller in a prepared scene, builders for flat meshes, points and
 * shapes, and readers for the painted overlay. A test adds a plane, gives it shapes, lets the
 * controller paint, then checks single texels or counts a colour. The readers dereference the
 * overlay texture, so painting must come first.
 */
#pragma once
// Colour balls on small flat fixtures: a square of the plane z = 0 split into cells of two
// triangles, whose texture coordinates run over [0, 1] (or a given range) across the square.
#include "LabelSceneFixture.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/ObjDat.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace atlas::test {

class ColorBallFixture : public LabelSceneFixture {
  protected:
    // A derived set-up calls this one first, since labels is null until it has run.
    void SetUp() override {
        LabelSceneFixture::SetUp();
        labels = platform::Scene::current().createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    }

    // `cells` x `cells` squares over [lo, hi] in x and y.
    static std::shared_ptr<platform::Mesh> Plane(glm::vec2 lo, glm::vec2 hi, int cells,
                                                 glm::vec2 uvLo = {0, 0}, glm::vec2 uvHi = {1, 1}) {
        auto m = std::make_shared<platform::Mesh>();
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                // The cast comes before the division, which would otherwise drop the fraction.
                // `cells` must be at least 1.
                const glm::vec2 f{static_cast<float>(i) / cells, static_cast<float>(j) / cells};
                m->positions.emplace_back(lo + (hi - lo) * f, 0.0f);
                m->uv.push_back(uvLo + (uvHi - uvLo) * f);
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                // Vertices are stored row by row, so the one above is cells + 1 further on. With 2
                // cells, the lower right cell has a = 1, b = 2, c = 4, d = 5 and gives triangles
                // 1, 2, 5 and 1, 5, 4, both counter-clockwise seen from +z.
                const auto a = static_cast<uint32_t>(j * (cells + 1) + i), b = a + 1,
                           c = a + static_cast<uint32_t>(cells + 1), d = c + 1;
                m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
            }
        m->recalculateNormals();
        return m;
    }

    std::shared_ptr<KES::ObjDat> AddPlane(std::shared_ptr<platform::Mesh> mesh,
                                          glm::vec3 position = {0, 0, 0}) {
        return scene->addStructure("Plane", std::move(mesh), position);
    }

    static std::shared_ptr<KES::LABELS_lib::CloudPoint> Point(glm::vec3 v, float radius, glm::vec4 color) {
        auto p = std::make_shared<KES::LABELS_lib::CloudPoint>();
        p->V = v;
        p->paintradius = radius;
        p->color = color;
        return p;
    }

    static std::shared_ptr<KES::LABELS_lib::ColorShape>
    Shape(std::vector<std::shared_ptr<KES::LABELS_lib::CloudPoint>> points, bool mirrored = false) {
        auto s = std::make_shared<KES::LABELS_lib::ColorShape>();
        // Only the list is moved; the points stay shared, so a test that kept a pointer can still
        // change the shape's point.
        s->points = std::move(points);
        s->simetric = mirrored;
        return s;
    }

    static const platform::Texture& Painted(const KES::ObjDat& od) { return *od.AdH._OverlayTex; }

    // The texel whose lower-left corner is the texture coordinate nearest below `uv`.
    static platform::Color32 TexelAt(const KES::ObjDat& od, glm::vec2 uv) {
        // On an overlay 128 texels wide, 0.5 gives column 64. A coordinate of 1 would give 128,
        // one past the last column, so `uv` has to stay below 1.
        const auto& tex = Painted(od);
        return tex.getPixel32(static_cast<int>(std::floor(uv.x * tex.width())),
                              static_cast<int>(std::floor(uv.y * tex.height())));
    }

    static int CountOf(const KES::ObjDat& od, platform::Color32 c) {
        int n = 0;
        for (const auto& p : Painted(od).pixels())
            n += p == c;
        return n;
    }

    static constexpr platform::Color32 kWhite32{255, 255, 255, 255};
    static constexpr platform::Color32 kBlack32{0, 0, 0, 255};
    static constexpr platform::Color32 kRed32{255, 0, 0, 255};
    static constexpr platform::Color32 kGreen32{0, 255, 0, 255};
    static constexpr platform::Color32 kBlue32{0, 0, 255, 255};
    static constexpr glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

    LABELS_Script* labels = nullptr;
};

} // namespace atlas::test
