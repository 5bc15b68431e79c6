// The occlusion test: picks from the camera through mesh vertices find the object or not.
#include "SceneObjectFixture.h"

#include "support/system/PickScene.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

class Occlusion : public SceneObjectFixture {};

TEST_F(Occlusion, AStructureBehindALargerOneIsHiddenAndAnUncoveredOneIsNot) {
    PickScene pick;
    KES::GV::get().QUALITYs.Current_AQ.IsHiddenTries = 20;
    pick.addBox("WALL", {0.0f, 0.0f, -5.0f}, 4.0f);
    auto behind = pick.addBox("BEHIND", {0.0f, 0.0f, 5.0f}, 1.0f);
    auto beside = pick.addBox("BESIDE", {3.5f, 0.0f, 5.0f}, 1.0f);
    KES::GV::get().STAGEs.main.CAMARA.WorldSpaceCameraPos = {1, 2, 3};
    behind->AdVSB.Calcular_IsHidden();
    beside->AdVSB.Calcular_IsHidden();
    EXPECT_TRUE(behind->AdVSB.IsHidden);
    EXPECT_FALSE(beside->AdVSB.IsHidden);
    EXPECT_EQ(behind->AdVSB.IsHidden_LastCameraPos, glm::vec3(1, 2, 3));
    // The vertex that proved it visible is tried first next time.
    const int proof = beside->AdVSB.preHidden_LastVertex[0];
    beside->AdVSB.Calcular_IsHidden();
    EXPECT_FALSE(beside->AdVSB.IsHidden);
    EXPECT_EQ(beside->AdVSB.preHidden_LastVertex[0], proof);
    EXPECT_TRUE(rendererOf(*beside).enabled) << "the renderer's state is restored";
}

} // namespace
} // namespace atlas::test
