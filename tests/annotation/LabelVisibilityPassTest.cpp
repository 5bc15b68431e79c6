// The visibility pass: it checks every label's anchor, places the labels again and shrinks the
// markers of labels that crowd each other; in the background it spreads the checks over frames
// and the labels wait for it before they are drawn.
#include "LabelSceneFixture.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;

class LabelVisibilityPass : public LabelSceneFixture {
  protected:
    void SetUp() override {
        LabelSceneFixture::SetUp();
        SetOrthoSize(2);
        scene->addSphere("Ball", {0, 0, 0}, 1);
        labels = platform::Scene::current().createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        KES::GV::get().STAGEs.main.LABELs.selectedLL = std::make_shared<ATLAS_LabelList>();
    }
    // A label anchored on the ball where the pick through pixel (x, y) lands; it sits on its
    // anchor (no leader), so its marker centre is that pixel.
    LabelPtr Add(float x, float y = 540) {
        auto label = std::make_shared<ATLAS_Labels>();
        label->NULL_ = false;
        label->SetID("lb" + std::to_string(++made));
        label->dist = 0;
        const auto hit = label->get_HitPoint(WorldAt({x, y}));
        EXPECT_FALSE(hit->NULL_hit);
        label->WorldPosition = hit->RaycastHit.point;
        KES::GV::get().STAGEs.main.LABELs.selectedLL->Anadir_Label(label);
        return label;
    }
    static void Frame() {
        auto& scene = platform::Scene::current();
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        scene.runUpdatePass();
        scene.runLatePass();
        scene.runEndOfFrame();
    }
    LABELS_Script* labels = nullptr;
    int made = 0;
};

TEST_F(LabelVisibilityPass, CrowdedMarkersShrinkByTheirNearestNeighbourToHalfAtMost) {
    struct Case {
        float apart;
        float coef;
    } cases[] = {{10, 0.5f}, {30, 0.75f}, {40, 1.0f}, {60, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        KES::GV::get().STAGEs.main.LABELs.selectedLL = std::make_shared<ATLAS_LabelList>();
        auto a = Add(960), b = Add(960 + c.apart);
        a->sizeCoef = b->sizeCoef = 0.2f; // a pass starts every label at full size
        labels->Comprobar_visibilidad_del_labels(false);
        ASSERT_TRUE(a->Su_PuntoDeAnclaje_esta_visible);
        ASSERT_TRUE(b->Su_PuntoDeAnclaje_esta_visible);
        EXPECT_NEAR(a->sizeCoef, c.coef, 0.01f);
        EXPECT_NEAR(b->sizeCoef, c.coef, 0.01f);
    }
}

TEST_F(LabelVisibilityPass, AHiddenAnchorNeitherShrinksNorIsShrunk) {
    auto seen = Add(960);
    auto hidden = Add(970);
    hidden->WorldPosition.z = -hidden->WorldPosition.z; // on the far side of the ball
    labels->Comprobar_visibilidad_del_labels(false);
    ASSERT_FALSE(hidden->Su_PuntoDeAnclaje_esta_visible);
    EXPECT_FLOAT_EQ(seen->sizeCoef, 1);
    EXPECT_FLOAT_EQ(hidden->sizeCoef, 1);
}

TEST_F(LabelVisibilityPass, ABackgroundPassHoldsTheLabelsBackUntilItsChecksAreDone) {
    std::vector<LabelPtr> all;
    for (int i = 0; i < 11; ++i)
        all.push_back(Add(810 + 30.0f * static_cast<float>(i)));
    labels->waiting_to_finish_visibility = true; // the camera moved
    labels->Comprobar_visibilidad_del_labels(true);
    int frames = 0;
    while (labels->comprobando_visibilidad != 0 && frames < 10) {
        EXPECT_TRUE(labels->waiting_to_finish_visibility);
        // A request while the pass checks is dropped, not run alongside.
        labels->Comprobar_visibilidad_del_labels(false);
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 3); // the first label at once, then five a frame
    EXPECT_FALSE(labels->waiting_to_finish_visibility);
    for (const auto& label : all)
        EXPECT_TRUE(label->Su_PuntoDeAnclaje_esta_visible) << label->ID();
    // A foreground pass ends where it starts.
    labels->waiting_to_finish_visibility = true;
    labels->Comprobar_visibilidad_del_labels(false);
    EXPECT_EQ(labels->comprobando_visibilidad, 0);
    EXPECT_FALSE(labels->waiting_to_finish_visibility);
}

} // namespace
