// Plane and sphere cut records: the values they compute and push, and the scene's counts.
#include "SceneObjectFixture.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::ASIGNADORES_lib::kUncutPlane;

class CutRecord : public SceneObjectFixture {};

TEST_F(CutRecord, ANewPlaneKeepsEverythingBelowAThousand) {
    auto od = makeObject();
    auto& p = od->AdP;
    // The uncut plane is (0, -1, 0, 1000), which keeps what lies below a height of 1000, so a
    // fresh record removes nothing from an ordinary structure.
    EXPECT_EQ(p.FormulaDelPlano, kUncutPlane);
    EXPECT_EQ(p.FormulaDelPlano_SinOFFSET, kUncutPlane);
    p.ACTIVAR_SCRIPT(true, true);
    EXPECT_EQ(p.FormulaDelPlano, kUncutPlane);
    EXPECT_EQ(p.Vperpendicular, glm::vec3(0, -1, 0));
    // The guide point's y is b plus the plane's height, -1 + 1000 = 999, and its w carries the
    // side as a sign.
    EXPECT_EQ(drawn(*od).getVector("_puntoguia"), glm::vec4(0, 999, 0, -1));
    EXPECT_EQ(drawn(*od).getVector("_Plano"), kUncutPlane);
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_PlanoActivo"), -1.0f);
    EXPECT_FALSE(p.MAT.expired());
    EXPECT_EQ(p.MAT.lock(), rendererOf(*od).sharedMaterial()) << "kept: the object's own material";
}

TEST_F(CutRecord, OffsetMovesDBySide) {
    // The base d is 1000. The offset is added on the negative side, 1000 + 2 = 1002, and
    // subtracted on the positive one, 1000 - 2 = 998.
    const std::pair<bool, float> cases[] = {{false, 1002.0f}, {true, 998.0f}};
    for (const auto& [positive, d] : cases) {
        auto od = makeObject();
        od->AdP.Positividad = positive;
        od->AdP.OFFSET = 2;
        od->AdP.Calcular_FormulaDelPlano();
        EXPECT_EQ(od->AdP.FormulaDelPlano, glm::vec4(0, -1, 0, d));
        EXPECT_EQ(od->AdP.puntoguia.w, positive ? 1.0f : -1.0f);
    }
}

TEST_F(CutRecord, RoundingToFiveDecimalsWithHalvesToEven) {
    // Counted in units of the fifth decimal, 2.5 goes down to 2 and 3.5 goes up to 4, both to the
    // even neighbour; half-up rounding would fail the first pair.
    const std::pair<float, float> cases[] = {
        {0.000025f, 0.00002f}, {0.000035f, 0.00004f}, {3.0000049f, 3.0f}, {-0.7071068f, -0.70711f}};
    for (const auto& [in, out] : cases) {
        auto od = makeObject();
        od->AdP.FormulaDelPlano = {in, in, in, 5};
        const glm::vec4 rounded = od->AdP.CorregirFormulaDelPlano();
        EXPECT_EQ(rounded.x, out) << in;
        EXPECT_EQ(od->AdP.FormulaDelPlano.z, out);
    }
    auto od = makeObject();
    // This d rounds to 0 and comes back as 0.01, so the corrected plane does not end up with a
    // zero d.
    od->AdP.FormulaDelPlano = {1, 0, 0, 0.000004f};
    EXPECT_EQ(od->AdP.CorregirFormulaDelPlano().w, 0.01f);
}

TEST_F(CutRecord, GuidePointFallsBackToDWhenBIsNearZero) {
    auto od = makeObject();
    od->AdP.FormulaDelPlano_SinOFFSET = {3, 0.005f, 4, -2};
    // With b at 0.005 the height is d itself, giving y = 0.005 - 2. The normal is about 5 long, so
    // its unit x is 3 / 5 = 0.6.
    od->AdP.Calcular_FormulaDelPlano();
    EXPECT_EQ(od->AdP.puntoguia, glm::vec4(3, 0.005f - 2, 4, -1));
    EXPECT_NEAR(od->AdP.Vperpendicular.x, 0.6f, 1e-4f);
    // A zero normal has no direction; the result must be a zero vector, not NaN from dividing by
    // its length.
    od->AdP.FormulaDelPlano_SinOFFSET = {0, 0, 0, 1};
    od->AdP.Calcular_FormulaDelPlano();
    EXPECT_EQ(od->AdP.Vperpendicular, glm::vec3(0.0f));
}

TEST_F(CutRecord, SphereRadiusGrowsInTenths) {
    auto od = makeObject();
    od->AdE.Set_BisturiActivo(true);
    od->AdE.E1 = {1, 2, 3};
    od->AdE.Er = 2;
    od->AdE.OFFSET = 5;
    od->AdE.ACTIVAR_SCRIPT();
    // The fourth component is the radius: Er plus a tenth of OFFSET, 2 + 5 / 10 = 2.5.
    EXPECT_EQ(drawn(*od).getVector("_E_Compuesto"), glm::vec4(1, 2, 3, 2.5f));
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Bisturi_Activo"), 1.0f);
    od->AdE.DesactivarCorte();
    EXPECT_EQ(drawn(*od).getVector("_E_Compuesto"), glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_Bisturi_Activo"), -1.0f);
}

TEST_F(CutRecord, CountsFollowTheFlagsAndSwitchingOffAnInactiveCutDoesNothing) {
    auto od = makeObject();
    const auto shared = rendererOf(*od).sharedMaterial();
    od->AdP.DesactivarCorte();
    od->AdE.DesactivarCorte();
    EXPECT_EQ(rendererOf(*od).sharedMaterial(), shared) << "nothing pushed, so no copy made";
    EXPECT_FALSE(shared->hasProperty("_PlanoActivo"));
    EXPECT_FALSE(shared->hasProperty("_Bisturi_Activo"));

    // The rows are applied in order to one object. The third repeats the second, so setting a flag
    // to the value it already has must not count the object twice.
    struct Step {
        bool plane, sphere;
        int planeCount, sphereCount;
    } steps[] = {{true, false, 1, 0},
                 {true, true, 1, 1},
                 {true, true, 1, 1},
                 {false, true, 0, 1},
                 {false, false, 0, 0}};
    for (const Step& s : steps) {
        od->AdP.Set_PlanoActivo(s.plane);
        od->AdE.Set_BisturiActivo(s.sphere);
        EXPECT_EQ(inPlay().n_cortadoplano, s.planeCount);
        EXPECT_EQ(inPlay().n_cortadoesferico, s.sphereCount);
    }
    od->AdP.Set_PlanoActivo(true);
    od->AdP.FormulaDelPlano_SinOFFSET = {1, 0, 0, 5};
    od->AdP.OFFSET = 3;
    od->AdP.DesactivarCorte();
    EXPECT_EQ(inPlay().n_cortadoplano, 0);
    EXPECT_EQ(od->AdP.OFFSET, 0.0f);
    EXPECT_EQ(drawn(*od).getVector("_Plano"), kUncutPlane);
    EXPECT_FLOAT_EQ(drawn(*od).getFloat("_PlanoActivo"), -1.0f);
}

} // namespace
} // namespace atlas::test
