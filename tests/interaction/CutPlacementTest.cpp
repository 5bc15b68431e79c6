// The plane and sphere cuts: the rounded plane equations, the cut panel's planes and sphere, the
// structures a cut reaches, slides, the slider's filter and amounts.
#include "CutScene.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelBisturi.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/base/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace atlas::test {
namespace {

using KES::ObjDat;

// Compares with EXPECT rather than ASSERT, so one failure still reports the remaining
// coefficients. The fourth value is the constant term of ax + by + cz + d = 0.
void ExpectPlane(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(got[i], want[i]) << what << " coefficient " << i;
}

// The normal is V1 x V2 and the constant is minus the normal times P. For V1 (1, 0, 0) and V2 (0,
// 0, 1) the normal is (0, -1, 0), so P (0, 2, 0) gives 2. Swapping the two vectors would flip
// every sign.
TEST(PlaneEquation, IsTheCrossProductThroughThePointRoundedHalfToEven) {
    struct Case {
        glm::vec3 V1, V2, P;
        glm::vec4 want;
    };
    // In the last row the normal keeps its length 2 * 3 = 6 and the constant is -6 * 1. Scaling to
    // unit length would change both.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 2, 0}, {0, -1, 0, 2}},
        {{1, 0, 0}, {0, 0, 1}, {0, 0.00025f, 0}, {0, -1, 0, 0.0002f}}, // 2.5 goes to the even 2
        {{0, 2, 0}, {0, 0, 3}, {1, 0, 0}, {6, 0, 0, -6}},              // not normalised
    };
    for (const auto& c : cases) {
        PosicionDelPlano plane;
        ExpectPlane(plane.HallarFomulad_SUB(c.P, c.V1, c.V2), c.want, "returned");
        // The call both returns the equation and leaves it in the field, so the two have to agree.
        ExpectPlane(plane.FormulaDelPlano_SinOFFSET, c.want, "stored");
    }
}

// A tie goes to the even hundredth: 100.5 to 100, -234.5 to -234 and 12.5 to 12. Rounding halves
// away from zero would give 1.01, -2.35 and 0.13 instead.
TEST(SphereCentre, EachCoordinateGoesToTwoDecimalsHalfToEven) {
    EXPECT_EQ(OrientarBisturi::RoundedCentre({1.005f, -2.345f, 0.125f}), glm::vec3(1.0f, -2.34f, 0.12f));
}

class CutPanel : public CutScene {};

// Goes through the real menu for each button: open it on a prepared hit, click the picture, then
// compare the tool's equation with the one each structure received. No structure is selected, so
// all four must be cut.
TEST_F(CutPanel, EachPlaneButtonCutsEveryStructureWithItsEquation) {
    struct Case {
        const char* picture;
        glm::vec3 at;
        glm::vec4 want;
    };
    // The fourth coefficient is 0 for planes through the origin. The last row repeats the first
    // button at (1, 2, 3) to show that the constant follows the hit point while the normal stays
    // the same.
    const Case cases[] = {
        {"TX_BisturiPlano_ax2", {0, 0, 0}, {0.0001f, -1.0002f, 0.0001f, 0}},
        {"TX_BisturiPlano_ax", {0, 0, 0}, {-0.0001f, 1, 0.0001f, 0}},
        {"TX_BisturiPlano_sag2", {0, 0, 0}, {1, 0, 0, 0}},
        {"TX_BisturiPlano_sag", {0, 0, 0}, {-1, 0, 0, 0}},
        {"TX_BisturiPlano_cor2", {0, 0, 0}, {0, 0, -1, 0}},
        {"TX_BisturiPlano_cor", {0, 0, 0}, {0, 0, 1, 0}},
        {"TX_BisturiPlano_ax2", {1, 2, 3}, {0.0001f, -1.0002f, 0.0001f, 2.0002f}},
    };
    // Taken before the cuts: a pick sees through what a cut removed.
    const auto onMiddle = HitOn(*middle);
    for (const auto& c : cases) {
        Frames(40); // no double click with the last case's
        // A copy for each case, so that moving the point leaves the shared pick on the middle
        // sphere unchanged.
        auto hit = std::make_shared<KES::HITTING_lib::ATLAS_HitPoint>(*onMiddle);
        hit->RaycastHit.point = c.at;
        OpenMenu(30, hit);
        // Stops here when the button is missing, since the click that follows could not work.
        ASSERT_NE(Drawn(c.picture), nullptr) << c.picture;
        PlayText(std::string("click \"") + c.picture + "\"", 3);
        ExpectPlane(plane->FormulaDelPlano_SinOFFSET, c.want, c.picture);
        EXPECT_EQ(plane->Origin, c.at);
        for (auto* od : All()) {
            EXPECT_TRUE(od->AdP.PlanoActivo) << od->gameObject->name;
            ExpectPlane(od->AdP.FormulaDelPlano_SinOFFSET, c.want, od->gameObject->name);
        }
        EXPECT_FALSE(bar->CentralMenuOpen()) << c.picture;
        EXPECT_TRUE(tools->AddStateOnRelease) << "a snapshot follows the next release";
        // Lowered by hand so that the next case has to raise the flag itself.
        tools->AddStateOnRelease = false;
    }
    // One request for each of the seven cases above, counted over the whole loop.
    EXPECT_EQ(stater->Requested, 7) << "each plane's after-cut routine records one";
}

// With a view size of 10 the radius is 10 / 5 = 2. The chosen centre has at most two decimals, so
// rounding leaves it as it is and it can be compared exactly.
TEST_F(CutPanel, TheSphereButtonCentresOnTheHitWithAFifthOfTheViewAsRadius) {
    KES::GV::get().STAGEs.main.CAMARA.CurrentOrthoSize = 10;
    // Gives one structure a plane cut beforehand, so that the check on PlanoActivo below has
    // something to see removed.
    PickScene::cutByPlane(*left, {0, 1, 0, 0});
    auto hit = HitOn(*middle);
    hit->RaycastHit.point = {0.5f, 0.25f, -1};
    OpenMenu(30, hit);
    PlayText("click \"TX_BisturiEsferico\"", 3);
    EXPECT_EQ(sphere->E1, glm::vec3(0.5f, 0.25f, -1));
    EXPECT_FLOAT_EQ(sphere->Er, 2.0f);
    for (auto* od : All()) {
        EXPECT_TRUE(od->AdE.BisturiActivo) << od->gameObject->name;
        EXPECT_FLOAT_EQ(od->AdE.Er, 2.0f);
        EXPECT_FALSE(od->AdP.PlanoActivo) << "one kind of cut at a time";
    }
    EXPECT_TRUE(tools->AddStateOnRelease);
    EXPECT_EQ(stater->Requested, 0) << "the sphere's after-cut routine records nothing";
}

// The menu is opened on the middle structure while the right one is cut, so the button depends on
// a cut anywhere in play and not on the structure that was hit.
TEST_F(CutPanel, TheCutRemovalIsOfferedOnlyWhileSomethingIsCut) {
    OpenMenu(30, HitOn(*middle));
    EXPECT_EQ(Drawn("TX_trash"), nullptr);
    PickScene::cutBySphere(*right, {-3, 0, 0}, 0.5f);
    OpenMenu(30, HitOn(*middle));
    ASSERT_NE(Drawn("TX_trash"), nullptr);
    PlayText("click \"TX_trash\"", 2);
    EXPECT_FALSE(right->AdE.BisturiActivo);
    EXPECT_FALSE(bar->CentralMenuOpen());
}

// Skips the menu and drives the two appliers directly: fill in the placement, raise the update
// flag, enable the component and run one frame. The plane applier disables itself after its work,
// so every push has to enable it again.
class CutTargets : public CutScene {
  protected:
    void PushPlane() {
        // These vectors give the normal (0, -1, 0), and the origin at height 0.5 gives the
        // constant 0.5. The tests below expect exactly that equation.
        plane->Origin = {0, 0.5f, 0};
        plane->Vright = {1, 0, 0};
        plane->Vforward = {0, 0, 1};
        plane->actualizar_plano_en_los_objetos = true;
        plane->enabled = true;
        Frames(1);
    }
    void PushSphere(glm::vec3 centre, float radius) {
        sphere->E1 = centre;
        sphere->Er = radius;
        sphere->actualizar_bisturi_en_los_objetos = true;
        sphere->enabled = true;
        Frames(1);
    }
};

// Starts with a sphere cut on all four structures. With the middle one selected, only that one
// swaps its sphere for the plane; with nothing selected, the second push reaches the other three
// as well.
TEST_F(CutTargets, APlaneReachesTheSelectedStructureOrAllAndTakesTheirSphereCuts) {
    for (auto* od : All())
        PickScene::cutBySphere(*od, {0, 0, 0}, 0.5f);
    middle->AdH.Select();
    PushPlane();
    for (auto* od : All()) {
        const bool reached = od == middle.get();
        EXPECT_EQ(od->AdP.PlanoActivo, reached) << od->gameObject->name;
        EXPECT_EQ(od->AdE.BisturiActivo, !reached) << od->gameObject->name;
    }
    EXPECT_FALSE(plane->enabled) << "the applier switches itself off";
    middle->AdH.Deselect();
    PushPlane();
    for (auto* od : All()) {
        EXPECT_TRUE(od->AdP.PlanoActivo) << od->gameObject->name;
        EXPECT_FALSE(od->AdE.BisturiActivo) << od->gameObject->name;
        ExpectPlane(od->AdP.FormulaDelPlano_SinOFFSET, {0, -1, 0, 0.5f}, od->gameObject->name);
    }
    EXPECT_EQ(KES::GV::get().STAGEs.main.GOs.InPlay.n_cortadoplano, 4);
}

// The first push finds no selection and cuts all four by the plane. The sphere then replaces it on
// the two selected structures, and the others must keep theirs.
TEST_F(CutTargets, ASphereReachesTheTwoSelectedAndTakesOnlyTheirPlaneCuts) {
    PushPlane();
    left->AdH.Select();
    right->AdH.Select();
    PushSphere({1, 2, 3}, 0.7f);
    for (auto* od : All()) {
        const bool reached = od == left.get() || od == right.get();
        EXPECT_EQ(od->AdE.BisturiActivo, reached) << od->gameObject->name;
        EXPECT_EQ(od->AdP.PlanoActivo, !reached) << od->gameObject->name;
    }
    EXPECT_EQ(left->AdE.E1, glm::vec3(1, 2, 3));
}

// A slide is kept apart from the equation: OFFSET becomes 0.2 while the constant of the base
// formula stays 0.5. A full push writes a new base, so an offset left over from before would shift
// it a second time.
TEST_F(CutTargets, APlaneSlideAddsToTheOffsetsAndAFullPushResetsThem) {
    PushPlane();
    planeTool->Desplazar(0.2f);
    Frames(1);
    for (auto* od : All()) {
        EXPECT_FLOAT_EQ(od->AdP.OFFSET, 0.2f) << od->gameObject->name;
        ExpectPlane(od->AdP.FormulaDelPlano_SinOFFSET, {0, -1, 0, 0.5f}, "base formula kept");
    }
    PushPlane();
    for (auto* od : All())
        EXPECT_EQ(od->AdP.OFFSET, 0.0f) << od->gameObject->name;
}

// While sliding, each structure keeps its base radius 1.0 and gathers the offset 0.1 + 0.1 + 0.1,
// whereas the tool's own radius already grows to 1.3. The full push hands over 1.3 and clears the
// offset, so base plus offset is the same before and after.
TEST_F(CutTargets, ThreeSphereSlidesRaiseOffsetAndRadiusAndAFullPushSetsTheRadius) {
    PushSphere({0, 0, 0}, 1.0f);
    for (int i = 0; i < 3; ++i) {
        sphereTool->Desplazar(0.1f);
        Frames(1);
    }
    EXPECT_NEAR(sphere->Er, 1.3f, 1e-5f);
    for (auto* od : All()) {
        EXPECT_NEAR(od->AdE.OFFSET, 0.3f, 1e-5f) << od->gameObject->name;
        EXPECT_FLOAT_EQ(od->AdE.Er, 1.0f);
    }
    PushSphere(sphere->E1, sphere->Er);
    for (auto* od : All()) {
        EXPECT_NEAR(od->AdE.Er, 1.3f, 1e-5f);
        EXPECT_EQ(od->AdE.OFFSET, 0.0f);
    }
}

class CutSlider : public CutScene {};

TEST_F(CutSlider, TheFilterStartsFromRestAndRestartsOnASignChange) {
    Frames(1);
    const float dt = static_cast<float>(platform::FrameClock::deltaTime());
    // With a frame time of 0 the expected amounts would all be 0 and the comparisons below would
    // prove little.
    ASSERT_GT(dt, 0.0f);
    EXPECT_NEAR(tools->Generate_Q(1), -1.01f * dt, 1e-6f);
    EXPECT_FLOAT_EQ(tools->DP_directionVector, 0.2f);
    EXPECT_FLOAT_EQ(tools->DP_currentVector, 0.02f);
    // Both filter values have to go back to 0 to bring the filter to rest again.
    tools->DP_directionVector = tools->DP_currentVector = 0;
    EXPECT_NEAR(tools->Generate_Q(-1), 1.01f * dt, 1e-6f);
    tools->DP_directionVector = tools->DP_currentVector = 0;
    // Builds up speed in one direction first. The reversed step must then equal a first step from
    // rest, with the mirrored vector -0.02, so nothing of the three earlier steps carries over.
    for (int i = 0; i < 3; ++i)
        (void)tools->Generate_Q(1);
    EXPECT_NEAR(tools->Generate_Q(-1), 1.01f * dt, 1e-6f) << "the speed restarts from 0";
    EXPECT_FLOAT_EQ(tools->DP_currentVector, -0.02f);
}

TEST_F(CutSlider, SlideAmountsFollowThePointersOffsetAndAreZeroAtRest) {
    constexpr float W = 1920;
    const glm::vec2 d{1, 0};
    struct PlaneCase {
        glm::vec2 g;
        float want;
    };
    // A quarter of the screen width: along d -10 times that share, against +10, across 0.
    for (const auto& c : {PlaneCase{{480, 0}, -2.5f}, PlaneCase{{-480, 0}, 2.5f}, PlaneCase{{0, 480}, 0.0f},
                          PlaneCase{{0, 0}, 0.0f}})
        EXPECT_NEAR(GUI_TOOLS::PlaneSlideInput(d, c.g, W), c.want, 1e-4f) << c.g.x << ", " << c.g.y;
    // Outward movement enlarges the sphere and inward movement shrinks it, by 25 times the share
    // of the screen width: 480 / 1920 * 25 = 6.25.
    const glm::vec2 r{100, 0}; // from the sphere's centre to the press point
    EXPECT_NEAR(GUI_TOOLS::SphereSlideAmount(r, {480, 0}, W), 6.25f, 1e-4f);
    EXPECT_NEAR(GUI_TOOLS::SphereSlideAmount(r, {-480, 0}, W), -6.25f, 1e-4f);
    EXPECT_EQ(GUI_TOOLS::SphereSlideAmount(r, {0, 0}, W), 0.0f);
    // A direction of length 0 cannot be normalised, yet the result must be a plain 0 and not NaN.
    EXPECT_EQ(GUI_TOOLS::PlaneSlideInput({0, 0}, {0, 0}, W), 0.0f);
}

// The first frame of a slide has the pointer on its press point: nothing may turn NaN.
TEST_F(CutSlider, ASlideStepAtRestMovesNothingAndLeavesEveryValueFinite) {
    for (auto* od : All())
        PickScene::cutByPlane(*od, {0, 1, 0, 0});
    tools->CentralHitPoint = HitOn(*middle);
    auto& mouse = KES::GV::get().MOUSE;
    // Equal start and current points make the pointer's offset exactly zero, which is the case
    // under test.
    mouse.Pressed_StartPoint = mouse.current_Screen = {960, 540};
    tools->CheckDeslizadorCentral();
    Frames(1);
    EXPECT_TRUE(std::isfinite(tools->DP_currentVector));
    EXPECT_TRUE(std::isfinite(tools->DP_directionVector));
    for (auto* od : All()) {
        EXPECT_EQ(od->AdP.OFFSET, 0.0f) << od->gameObject->name;
        EXPECT_TRUE(std::isfinite(od->AdP.FormulaDelPlano.w));
    }
    EXPECT_TRUE(tools->AddStateOnRelease);
}

} // namespace
} // namespace atlas::test
