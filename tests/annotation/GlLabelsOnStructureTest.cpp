// Three labels on a sphere structure drawn by the scene renderer under the orthographic main
// camera: a leader line, a hull outline, and a label anchored on the far side that is rejected.
// One GUI pass draws their lines and a plain box at each label's place.
#include "annotation/LABELS_lib.h"
#include "core/GV.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/scene/Scene.h"
#include "support/platform/GoldenImage.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PickScene.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <memory>
#include <optional>

namespace atlas::test {
namespace {

using namespace KES::LABELS_lib;
using platform::GuiControlKind;

class GlLabelsOnStructure : public FreshGlobals {
  protected:
    static constexpr int S = PickScene::kScreen;
    static constexpr float kRadius = 3.0f;

    void SetUp() override {
        FreshGlobals::SetUp();
        platform::resetGraphics();
        context = platform::GlContext::createHeadless(S, S);
        ASSERT_TRUE(context) << "the gl tests need an EGL device with an OpenGL 3.3 core context";
        scene.emplace();
        scene->camera().backgroundColor = {0.1f, 0.12f, 0.16f, 1.0f};
        auto light = platform::Scene::current().createObject("Light");
        light->transform.rotation =
            glm::rotation(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.3f, -0.5f, 1.0f)));
        light->addComponent<platform::Light>();
        auto skin = std::make_shared<platform::Material>(platform::Shader::find("MS/MS_Surf_Cullback"));
        skin->setColor("_Color", {0.35f, 0.5f, 0.75f, 1.0f});
        scene->addStructure("Ball", PickScene::uvSphere(), {0, 0, 0}, kRadius,
                            KES::HISTOLOGYS_lib::HISTOLOGY::UNDEFINED, skin);
        auto& packs = KES::GV::get().STAGEs.main;
        packs.CAMARA.CameraScreenCenter = {S / 2, S / 2};
        packs.ACT.LAST.parado = true;
        white.fill({255, 255, 255, 255});
        white.apply();
    }
    void TearDown() override {
        gui.reset();
        scene.reset();
        platform::Scene::reset();
        context.reset();
        platform::resetGraphics();
        FreshGlobals::TearDown();
    }

    static glm::vec3 Front(float x, float y) { return {x, y, -std::sqrt(kRadius * kRadius - x * x - y * y)}; }

    // A label as the labels controller makes one: cloud, visibility check, hull, placement, and
    // the drawn position put on the target at once.
    LabelPtr Pinned(std::initializer_list<glm::vec3> cloud, float hullZoom) {
        auto label = std::make_shared<ATLAS_Labels>();
        label->SetID("lb" + std::to_string(++made));
        label->LabelHash = NewLabelHash();
        label->HullZoom = hullZoom;
        label->minOpacidad = 1;
        label->Initilize_clouds(40);
        std::size_t i = 0;
        for (const glm::vec3& v : cloud) {
            const auto hit = label->get_HitPoint(v);
            auto p = std::make_shared<CloudPoint>();
            p->V = v;
            // A point pinned from another view lies on a triangle the ray from here does not meet.
            const bool seen = glm::distance(hit->RaycastHit.point, v) < 1e-3f;
            p->TriangleHitted = seen ? hit->RaycastHit.triangleIndex : -1;
            p->Transform = hit->RaycastHit.object;
            label->multiple_surface_POINTARRAY[i++] = p;
        }
        label->Comprobar_Visibilidad();
        label->Refresh_ConvexHull();
        label->Refresh_Label_Position();
        label->Screen_Actual_Position = label->Screen_Searched_Position;
        return label;
    }

    void DrawLabels(const std::vector<LabelPtr>& labels) {
        gui.emplace();
        gui->beginPass(S, S);
        for (const auto& label : labels) {
            if (!label->Su_PuntoDeAnclaje_esta_visible) continue;
            platform::Gui::setColor(label->color); // the lines take the GUI colour
            label->DrawShapes_Conditioned(3, &white);
            platform::Gui::setColor({1, 1, 1, 1});
            const glm::vec2 at =
                label->HullZoom != 0 ? label->NearestHullPoint : label->Screen_Actual_Position;
            platform::Gui::box({at.x - 12, S - at.y - 6, 24, 12});
        }
        gui->endPass();
    }

    std::unique_ptr<platform::GlContext> context;
    std::optional<PickScene> scene;
    std::optional<platform::GuiContext> gui;
    platform::Texture white{4, 4};
    int made = 0;
};

TEST_F(GlLabelsOnStructure, LinesHullsAndBoxesMatchTheGoldenPicture) {
    // Every point within 26.5 degrees of facing the camera: each label keeps its entry 0.
    auto line = Pinned({Front(1.0f, 0.8f)}, 0);
    auto hull = Pinned({Front(-0.7f, -0.6f), Front(-0.2f, -0.6f), Front(-1.2f, -0.6f), Front(-0.7f, -0.1f),
                        Front(-0.7f, -1.1f)},
                       1);
    auto far = Pinned({{0.8f, -1.2f, std::sqrt(kRadius * kRadius - 0.64f - 1.44f)}}, 0);
    ASSERT_TRUE(line->Su_PuntoDeAnclaje_esta_visible);
    ASSERT_TRUE(hull->Su_PuntoDeAnclaje_esta_visible);
    ASSERT_FALSE(far->Su_PuntoDeAnclaje_esta_visible);
    ASSERT_GE(hull->ConvexHull.size(), 5u);

    DrawLabels({line, hull, far});
    const auto& pass = gui->recorder().last();
    std::vector<platform::GuiRecord> bands;
    int boxes = 0;
    for (const auto& r : pass.controls) {
        if (r.kind == GuiControlKind::Texture) bands.push_back(r);
        if (r.kind == GuiControlKind::Box) ++boxes;
    }
    EXPECT_EQ(boxes, 2);
    ASSERT_EQ(bands.size(), 1 + hull->ConvexHull.size()); // one leader, the closed outline
    // The leader band runs from the anchor's projection to the drawn position.
    const glm::vec2 from = line->ScreenPoint_Origin, to = line->Screen_Actual_Position;
    EXPECT_NEAR(glm::distance(from, to), 0.75f * (S / 5), 0.01f);
    EXPECT_NEAR(bands[0].corners[1].x, from.x, 0.05f);
    EXPECT_NEAR(bands[0].corners[1].y, S - from.y, 0.05f);
    EXPECT_NEAR(bands[0].corners[0].x, to.x, 0.05f);
    EXPECT_NEAR(bands[0].corners[0].y, S - to.y, 0.05f);

    platform::SceneRenderer::drawFrame();
    ASSERT_TRUE(gui->render());
    glFinish();
    const platform::Image image = platform::ReadBack::readImage();
    EXPECT_TRUE(matchesGolden(image, "annotation/golden", "labels_on_sphere",
                              {.maxMean = 1.0, .maxShareOff = 0.005, .pixelTolerance = 48}));
}

} // namespace
} // namespace atlas::test
