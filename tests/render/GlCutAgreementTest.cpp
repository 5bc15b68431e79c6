// What the plane and sphere programs discard is what the two cut validators reject, on the
// values the cut records push (picking and the back-culling decision use the validators).
#include "GlStructureFixture.h"

#include "interaction/HitValidators.h"

namespace atlas::test {
namespace {
using KES::HITTING_lib::validar_altura_de_plano_del_hit_SUBFUNCTION;
using KES::HITTING_lib::validar_elipse_del_bisturi_del_hit_SUBFUNCTION;

class GlCutAgreement : public GlStructureFixture {
  protected:
    // A square facing the camera filling the view; pixel i has its centre at -1 + (i + 0.5) / 32.
    std::shared_ptr<KES::ObjDat> addScreenQuad() {
        addCamera(1.0f, {0.0f, 0.0f, 0.0f, 1.0f});
        addLight({0.0f, 0.0f, 1.0f});
        auto mesh = std::make_shared<platform::Mesh>();
        mesh->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh->normals.assign(4, glm::vec3(0, 0, -1));
        mesh->indices = {0, 1, 2, 0, 2, 3};
        auto od = addStructure("Quad", mesh);
        od->AdH._Superficie_NORMAL = {1.0f, 1.0f, 1.0f, 1.0f};
        od->AdH._Brillo = 0.5f;
        od->AdH.ACTIVAR_SCRIPT();
        setBoundPoints(*od);
        return od;
    }
    static glm::vec3 centre(int i, int j) {
        return {-1.0f + (static_cast<float>(i) + 0.5f) / 32.0f,
                -1.0f + (static_cast<float>(j) + 0.5f) / 32.0f, 0.0f};
    }
    static bool drawn(const platform::Image& image, int column, int rowFromBottom) {
        return pixel(image, column, kSize - 1 - rowFromBottom).r > 0;
    }
    template <class Kept> static int mismatches(const platform::Image& image, Kept kept) {
        int count = 0;
        for (int j = 0; j < kSize; ++j)
            for (int i = 0; i < kSize; ++i)
                count += drawn(image, i, j) != kept(centre(i, j));
        return count;
    }
};

TEST_F(GlCutAgreement, PlaneProgramKeepsWhatThePlaneValidatorKeeps) {
    auto od = addScreenQuad();
    struct Case {
        glm::vec4 base;
        float offset;
        bool positive;
        int boundaryColumn; // whose centre lies on the pushed plane, or -1
    } cases[] = {
        {{2, 0, 0, -0.53125f}, 0, false, 40}, // d < 0: kept on the plane
        {{-2, 0, 0, 0.53125f}, 0, false, 40}, // d > 0: cut on the plane
        {{0, 1, 0, 0}, 0, false, -1},         // d 0 is pushed as 0.01
        {{0, 1, 0, 0}, 0.25f, true, -1},      {{0.6f, -0.8f, 0, -0.1f}, 0.3f, false, -1},
    };
    for (const Case& c : cases) {
        od->AdP.Set_PlanoActivo(true);
        od->AdP.FormulaDelPlano_SinOFFSET = c.base;
        od->AdP.OFFSET = c.offset;
        od->AdP.Positividad = c.positive;
        od->AdP.ACTIVAR_SCRIPT(true, true);
        od->AdBC.actualizar_backculling();
        ASSERT_EQ(materialOf(*od).shader()->name(), "MS/MS_Surf_CortePlano");
        const glm::vec4 plane = materialOf(*od).getVector("_Plano");
        const platform::Image image = drawFrame();
        EXPECT_EQ(
            mismatches(image,
                       [&](glm::vec3 p) { return validar_altura_de_plano_del_hit_SUBFUNCTION(p, plane); }),
            0)
            << plane.x << " " << plane.y << " " << plane.w;
        if (c.boundaryColumn >= 0) {
            EXPECT_EQ(drawn(image, c.boundaryColumn, 5), plane.w < 0) << "the column on the plane";
        }
    }
    od->AdP.DesactivarCorte();
    EXPECT_TRUE(drawn(drawFrame(), 0, 0)) << "switched off, the plane removes nothing";
}

TEST_F(GlCutAgreement, SphereProgramKeepsWhatTheSphereValidatorKeeps) {
    auto od = addScreenQuad();
    od->AdE.Set_BisturiActivo(true);
    od->AdE.E1 = centre(30, 34);
    od->AdE.Er = 0.4f;
    od->AdE.OFFSET = 1; // radius 0.5: 16 pixels, so columns 14 and 46 of row 34 lie on the sphere
    od->AdE.ACTIVAR_SCRIPT();
    od->AdBC.actualizar_backculling();
    ASSERT_EQ(materialOf(*od).shader()->name(), "MS/MS_Surf_CorteEsferico");
    const glm::vec4 sphere = materialOf(*od).getVector("_E_Compuesto");
    const platform::Image image = drawFrame();
    EXPECT_EQ(mismatches(image,
                         [&](glm::vec3 p) {
                             return validar_elipse_del_bisturi_del_hit_SUBFUNCTION(p, glm::vec3(sphere),
                                                                                   sphere.w);
                         }),
              0);
    EXPECT_TRUE(drawn(image, 46, 34)) << "on the sphere: kept";
    EXPECT_FALSE(drawn(image, 45, 34));
}

} // namespace
} // namespace atlas::test
