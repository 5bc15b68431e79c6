// The flash routine on the frame clock: one step per frame, offsets back to black at the end.
#include "SceneObjectFixture.h"

#include "platform/base/LogCapture.h"
#include "platform/scene/RoutineScheduler.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::ASIGNADORES_lib::AdH;
using KES::ASIGNADORES_lib::kBlack;

class Flash : public SceneObjectFixture {
  protected:
    void SetUp() override {
        SceneObjectFixture::SetUp();
        // A bare component is enough to own the flash routines, and the scheduler can then count
        // them by this host.
        host = platform::Scene::current().createObject("Pointer")->addComponent<platform::Component>();
    }
    std::shared_ptr<platform::Component> host;
};

TEST_F(Flash, NormalBothPeaksAfterTheEighthRiseAndEndsAtRest) {
    auto od = makeObject();
    od->AdH.Flash(*host, AdH::FlashPart::both);
    EXPECT_TRUE(od->AdH.flashing);
    EXPECT_EQ(od->AdH.FlashingColor, kBlack) << "the start step only resets";
    // Eight rises reach 4 in each colour channel and 9 in alpha, which is 0.5 and 1.125 per step;
    // the next eight frames take them back.
    runFrames(8);
    EXPECT_EQ(od->AdH.FlashingColor, glm::vec4(4, 4, 4, 9));
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Brillo"), 1.0f + 1.0f);
    runFrames(8);
    EXPECT_FALSE(od->AdH.flashing);
    EXPECT_EQ(od->AdH.FlashingColor, kBlack);
    EXPECT_EQ(od->AdH.FlashingColor_back, kBlack);
    // The pushed colour is checked too, so the material is back at rest and not only the record.
    EXPECT_FLOAT_EQ(drawn(*od).getColor("_Color").a, 2.0f);
}

TEST_F(Flash, InverseFallsForEightySteps) {
    auto od = makeObject();
    od->AdH.FlashInverse(*host, AdH::FlashPart::forward);
    // A drop of 2 over 80 steps is 0.025 a step; the many small sums are why the comparison allows
    // a tolerance.
    runFrames(80);
    const glm::vec4 peak = od->AdH.FlashingColor;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(peak[i], glm::vec4(-2, -2, -2, -3)[i], 1e-4f);
    EXPECT_EQ(od->AdH.FlashingColor_back, kBlack) << "forward leaves the back alone";
    runFrames(80);
    EXPECT_FALSE(od->AdH.flashing);
}

TEST_F(Flash, BackwardMovesTheBackTowardTheMiddle) {
    // A light back is darkened and a dark one lightened: 0.8 - 0.2 and 0.3 + 0.3 both arrive at
    // 0.6.
    const std::pair<float, float> cases[] = {{0.8f, -0.2f}, {0.3f, 0.3f}};
    for (const auto& [lightness, change] : cases) {
        auto od = makeObject();
        od->AdH._Trasero_NORMAL = {lightness, lightness, lightness, 1.0f};
        od->AdH.Refresh_SelectionColor();
        od->AdH.Flash(*host, AdH::FlashPart::backward);
        runFrames(8);
        EXPECT_NEAR(od->AdH.FlashingColor_back.r, change, 1e-5f) << lightness;
        EXPECT_EQ(od->AdH.FlashingColor, kBlack);
        // Lets the fall finish before the object goes out of scope at the end of the pass.
        runFrames(8);
    }
}

TEST_F(Flash, NoFlashOnImagesOrWhileOneRuns) {
    auto image = makeObject(KES::SceneObjectType::image2D);
    image->AdH.Flash(*host, AdH::FlashPart::both);
    EXPECT_FALSE(image->AdH.flashing);

    auto od = makeObject();
    od->AdH.Flash(*host, AdH::FlashPart::both);
    runFrames(4);
    od->AdH.Flash(*host, AdH::FlashPart::both); // a second one would double the offsets
    // Four frames before the refused call and four after it make the eight rises of a single
    // flash, so the peak must be the usual one.
    runFrames(4);
    EXPECT_EQ(od->AdH.FlashingColor, glm::vec4(4, 4, 4, 9));
}

TEST_F(Flash, AnObjectGoneMidFlashEndsTheRoutineQuietly) {
    auto& routines = platform::Scene::current().routines();
    platform::LogCapture log;
    auto od = makeObject();
    od->AdH.Flash(*host, AdH::FlashPart::both);
    runFrames(3);
    // Without a running routine at this point, the zero count at the end would prove nothing.
    ASSERT_EQ(routines.activeCount(host.get()), 1u);
    // Dropping the test's reference ends the object, so the routine has to cope with losing it
    // between two steps.
    od.reset();
    runFrames(20);
    EXPECT_EQ(routines.activeCount(host.get()), 0u);
    EXPECT_EQ(log.count(platform::LogLevel::Error, ""), 0);
}

} // namespace
} // namespace atlas::test
