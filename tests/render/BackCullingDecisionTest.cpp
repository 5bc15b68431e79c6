// The back-culling decision from the bound points and the cuts, and the main-camera passes.
#include "SceneObjectFixture.h"

#include "render/BackCulling.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::ViewMODE;

// The 8 corners and 6 face centres of the box [-1, 1]^3, and 14 points on the unit sphere.
std::shared_ptr<std::vector<glm::vec3>> boxPoints() {
    // The corners come first, with z changing fastest, then the face centres axis by axis. The
    // tests rely on the total of 14 and on 5 points lying on each side of the box: 4 corners and
    // the face centre.
    auto points = std::make_shared<std::vector<glm::vec3>>();
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                points->push_back({x, y, z});
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 p(0.0f);
            p[axis] = s;
            points->push_back(p);
        }
    return points;
}

// Pushes the box points onto the unit sphere. The corners shrink from length 1.73 to 1, with
// coordinates of about 0.577, while the face centres already have length 1 and stay where they
// are.
std::shared_ptr<std::vector<glm::vec3>> spherePoints() {
    auto points = boxPoints();
    for (glm::vec3& p : *points)
        p = glm::normalize(p);
    return points;
}

// Supplies objects whose bound points are written by hand, so that the number of points a cut
// removes can be worked out on paper. The cut helpers set the parameters first and call
// ACTIVAR_SCRIPT last, and the tests then run actualizar_backculling to get the decision.
class BackCullingDecision : public SceneObjectFixture {
  protected:
    std::shared_ptr<KES::ObjDat> boundedObject() {
        auto od = makeObject();
        od->AdVSB.Vertex_Cubical_Bounds = boxPoints();
        od->AdVSB.Vertex_Sferical_Bounds = spherePoints();
        // Centre and size must agree with the points above: the box [-1, 1] has side 2, which is
        // also the largest side on the next line. The sphere test below depends on these numbers.
        od->AdVSB.Spherical_Bounds = {glm::vec3(0.0f), glm::vec3(2.0f)};
        od->AdVSB.Maximun_Bound_Side = 2;
        return od;
    }
    static void cutByPlane(KES::ObjDat& od, glm::vec4 plane) {
        od.AdP.Set_PlanoActivo(true);
        od.AdP.FormulaDelPlano_SinOFFSET = plane;
        od.AdP.ACTIVAR_SCRIPT(true, true);
    }
    static void cutBySphere(KES::ObjDat& od, glm::vec3 centre, float radius) {
        od.AdE.Set_BisturiActivo(true);
        od.AdE.E1 = centre;
        od.AdE.Er = radius;
        od.AdE.ACTIVAR_SCRIPT();
    }
    static void setViewMode(ViewMODE mode) { KES::GV::get().STAGEs.main.VIEW.VIEWMODE = mode; }
};

// The counts fit a point being removed where normal · point + d is negative. With normal (0, -1,
// 0) and d 0.5 that means y > 0.5: the 4 upper corners and the upper face centre, 5 in all, in
// either point set. With d -10 all 14 go and the renderer is switched off; with d 1000 none go and
// back culling stays on, but the TAC and COLORTAC modes then switch the renderer off.
TEST_F(BackCullingDecision, PlaneCountsDecideDrawingAndShader) {
    struct Case {
        glm::vec4 plane;
        ViewMODE mode;
        int removed;
        bool backCulling, disabled;
        const char* shader;
    } cases[] = {
        {{0, -1, 0, -10}, ViewMODE::NORMAL, 14, false, true, "MS/MS_Surf_CortePlano"},
        {{0, -1, 0, 0.5f}, ViewMODE::NORMAL, 5, false, false, "MS/MS_Surf_CortePlano"},
        {{0, -1, 0, 0.5f}, ViewMODE::TAC, 5, false, false, "MS/MS_Surf_CortePlano"},
        {{0, -1, 0, 1000}, ViewMODE::NORMAL, 0, true, false, "MS/MS_Surf_Cullback"},
        {{0, -1, 0, 1000}, ViewMODE::COLORTAC, 0, true, true, "MS/MS_Surf_Cullback"},
        {{0, -1, 0, 1000}, ViewMODE::TAC, 0, true, true, "MS/MS_Surf_Cullback"},
        {{0, 1, 0, 0}, ViewMODE::NORMAL, 5, false, false, "MS/MS_Surf_CortePlano"}, // d 0 becomes 0.01
    };
    for (const Case& c : cases) {
        setViewMode(c.mode);
        auto od = boundedObject();
        // Starting from a different shader shows that the name read at the end was set by the
        // update.
        rendererOf(*od).sharedMaterial()->setShader(platform::Shader::find("SUPERSHADER"));
        cutByPlane(*od, c.plane);
        od->AdBC.actualizar_backculling();
        EXPECT_EQ(od->AdBC.plano_contador, c.removed) << c.plane.w;
        EXPECT_EQ(od->AdBC.BackCulling, c.backCulling) << c.plane.w;
        EXPECT_EQ(od->AdBC.disable_renderer, c.disabled) << c.plane.w;
        EXPECT_EQ(shaderName(*od), c.shader) << c.plane.w;
    }
}

// Being near is enough to clear back culling, even with a count of 0. For the centre at 3.9 with
// radius 2, the distance is below 2 + 2 = 4; for 3.5 with radius 0.1 it is above 2.1 and the grown
// box is missed too, so culling stays. Radius 1.5 leaves the box corners outside, at 1.73, so the
// expected 14 is a count of the sphere points.
TEST_F(BackCullingDecision, ASphereNearTheObjectClearsBackCullingWithoutPointsInside) {
    struct Case {
        glm::vec3 centre;
        float radius;
        int inside;
        bool backCulling;
    } cases[] = {
        {{1.9f, 0, 0}, 0.05f, 0, false}, // inside the box grown by the largest side
        {{0, 0, 3.9f}, 2.0f, 0, false},  // nearer the box centre than the side plus the radius
        {{3.5f, 0, 0}, 0.1f, 0, true},   {{0, 0, 0}, 0.5f, 0, false}, {{0, 0, 0}, 1.5f, 14, false},
    };
    for (const Case& c : cases) {
        auto od = boundedObject();
        cutBySphere(*od, c.centre, c.radius);
        od->AdBC.actualizar_backculling();
        EXPECT_EQ(od->AdBC.bisturi_contador, c.inside) << c.centre.x << " " << c.radius;
        EXPECT_EQ(od->AdBC.BackCulling, c.backCulling) << c.centre.x << " " << c.radius;
        // The renderer goes off only when the whole set of 14 is inside the cutting sphere.
        EXPECT_EQ(od->AdBC.disable_renderer, c.inside == 14);
    }
}

TEST_F(BackCullingDecision, AViewModeChangeAloneChangesNothingUntilAReset) {
    auto od = boundedObject();
    cutByPlane(*od, {0, -1, 0, 1000});
    od->AdBC.actualizar_backculling();
    EXPECT_FALSE(od->AdBC.disable_renderer);
    // For this uncut object TAC would switch the renderer off, as the plane table shows, but the
    // update keeps its earlier decision while only the mode differs.
    setViewMode(ViewMODE::TAC);
    od->AdBC.actualizar_backculling();
    EXPECT_FALSE(od->AdBC.disable_renderer);
    // Reset drops the remembered state, so the next update decides again and takes the current
    // mode into account.
    od->AdBC.Reset();
    od->AdBC.actualizar_backculling();
    EXPECT_TRUE(od->AdBC.disable_renderer);
}

// With no points both counters stay 0 and back culling stays on, although both cuts are active and
// would reach an object at the origin.
TEST_F(BackCullingDecision, WithoutBoundPointsNothingIsTested) {
    auto od = makeObject();
    cutByPlane(*od, {0, -1, 0, 0.5f});
    cutBySphere(*od, {0, 0, 0}, 1);
    od->AdBC.actualizar_backculling();
    EXPECT_EQ(od->AdBC.plano_contador, 0);
    EXPECT_EQ(od->AdBC.bisturi_contador, 0);
    EXPECT_TRUE(od->AdBC.BackCulling);
    ASSERT_NE(od->AdVSB.Vertex_Cubical_Bounds, nullptr) << "an empty box point array is stored";
    EXPECT_TRUE(od->AdVSB.Vertex_Cubical_Bounds->empty());
}

TEST_F(BackCullingDecision, TheCameraPassesWalkTheObjectsInView) {
    auto camera = platform::Scene::current().createObject("Main Camera");
    auto passes = camera->addComponent<KES::BackCulling>();
    EXPECT_FALSE(passes->MouseOrbit_Script) << "none while the orbit camera does not exist";
    const auto& pack = KES::GV::get().SHADERs;
    // This is the shared list that the passes walk; an object that is not added here is not
    // visited by them.
    auto& inView = KES::GV::get().STAGEs.main.GOs.InFrustrum;
    auto general = boundedObject(), surface = boundedObject();
    for (auto& od : {general, surface}) {
        od->informacion->SetID("S");
        cutByPlane(*od, {0, -1, 0, 0.5f});
        inView.Add(od);
    }
    passes->Forzar_RefreshBackculling();
    EXPECT_FALSE(general->AdBC.nerver_backullicez);
    EXPECT_EQ(shaderName(*surface), "MS/MS_Surf_CortePlano");

    // Gives one object the general cull-back shader while the other keeps its plane-cut shader.
    // Desactivar_los_cull then changes the first and leaves the second alone. It sets the shader
    // on the material directly, so CurrentShader still names the cull-back one afterwards.
    general->AdH.Set_Shader(pack.shader_SUPERSHADER_CullBack);
    passes->Desactivar_los_cull();
    EXPECT_EQ(shaderName(*general), "SUPERSHADER");
    EXPECT_EQ(general->AdH.CurrentShader, pack.shader_SUPERSHADER_CullBack) << "the record is not told";
    EXPECT_EQ(shaderName(*surface), "MS/MS_Surf_CortePlano");
}

TEST_F(BackCullingDecision, TheBackgroundPassMarksABatchPerFrameWhileTheInteractionAllowsIt) {
    auto camera = platform::Scene::current().createObject("Main Camera");
    auto passes = camera->addComponent<KES::Batching>();
    auto& inView = KES::GV::get().STAGEs.main.GOs.InFrustrum;
    std::vector<std::shared_ptr<KES::ObjDat>> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(makeObject());
        objects.back()->informacion->SetID("S" + std::to_string(i));
        inView.Add(objects.back());
    }
    // A reference to the shared flag, so the assignments below are seen by the running routine.
    auto& allowed = KES::GV::get().STAGEs.main.ACT.LAST.permitir_Corout_2o_plano;
    allowed = false;
    // The arguments are a batch of 2 objects and a delay of 1 frame. Three objects therefore need
    // two working frames, 2 + 1, and one more frame before the routine ends.
    passes->startRoutine(passes->Backculling_function(2, 1));
    // Held frames neither mark objects nor end the routine; it waits and goes on from the first
    // object once allowed.
    runFrames(3);
    EXPECT_TRUE(passes->corroutina_activa);
    EXPECT_FALSE(objects[0]->AdBC.backculling_activo) << "held while the interaction is busy";
    allowed = true;
    runFrames(1);
    EXPECT_TRUE(objects[1]->AdBC.backculling_activo);
    EXPECT_FALSE(objects[2]->AdBC.backculling_activo) << "two per frame";
    runFrames(1);
    EXPECT_TRUE(objects[2]->AdBC.backculling_activo);
    EXPECT_TRUE(passes->corroutina_activa) << "then one frame of delay";
    runFrames(1);
    EXPECT_FALSE(passes->corroutina_activa);
}

} // namespace
} // namespace atlas::test
