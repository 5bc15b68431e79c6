// Structures drawn after the frame driver evaluated them: the scan view with a plane cut,
// isolation, and a structure placed away from its mesh origin.
// Thresholds as the other structure pictures: llvmpipe output, a max of 8 and a mean of 0.5.
#include "GlStructureFixture.h"

#include "core/AtlasStage.h"
#include "platform/gfx/Primitives.h"
#include "render/AccionActual.h"
#include "render/AtlasHistology.h"
#include "support/platform/GoldenImage.h"

namespace atlas::test {
namespace {

class GlViewMode : public GlStructureFixture {
  protected:
    static constexpr GoldenLimits kLimits{.maxDifference = 8, .maxMean = 0.5};

    static KES::HISTOLOGYS_lib::ATLAS_Histology histology(glm::vec4 surface) {
        KES::HISTOLOGYS_lib::ATLAS_Histology h;
        h._Superficie_NORMAL = surface;
        h._Trasero_NORMAL = {0.2f, 0.45f, 0.8f, 1.0f};
        h._Trasero_TAC = {0.9f, 0.9f, 0.2f, 1.0f};
        h._Trasero_ColorTAC = {0.2f, 0.9f, 0.3f, 1.0f};
        h._Brillo = 0;
        h._Alpha = 1;
        return h;
    }

    // The camera and light of the pictures, the camera pack as the orbit camera keeps it, and
    // the driver on the camera.
    void addScene(glm::vec3 cameraAt = {0.0f, 0.0f, -5.0f}) {
        auto& camera = addCamera(2.0f, {0.1f, 0.1f, 0.1f, 1.0f});
        camera.sceneObject().transform.position = cameraAt;
        addLight({0.3f, -0.5f, 1.0f});
        accion = camera.sceneObject().addComponent<AccionActual>().get();
        auto& stage = KES::GV::get().STAGEs.main;
        stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        stage.CAMARA.WorldSpaceCameraPos = cameraAt;
        stage.CAMARA.CurrentOrthoSize = 2.0f;
        const glm::ivec4 px = camera.pixelRect();
        stage.CAMARA.ScreenFrustrum = {0, 0, static_cast<float>(px.z), static_cast<float>(px.w)};
    }

    // As the mesh arrival leaves a cube structure: in play, its point sets built.
    std::shared_ptr<KES::ObjDat> addCube(const std::string& name, glm::vec3 position, glm::vec4 surface) {
        auto od = addStructure(name, platform::Primitives::cube());
        od->informacion->SetID(name);
        od->meshFilter = od->gameObject->getComponent<platform::MeshFilter>();
        od->gameObject->transform.position = position;
        od->gameObject->transform.rotation = glm::quat(glm::radians(glm::vec3(30.0f, 40.0f, 0.0f)));
        od->AdH.Aplicar_Histologia(histology(surface));
        od->AdVSB.Calcular_Vertex_Spherical_Bounds();
        od->AdVSB.listo_para_calcular_P_mas_cercano = true;
        od->AdVSB.LOAD_COMPLETED = true;
        KES::GV::get().STAGEs.main.GOs.InPlay.Add(od);
        structures.push_back(od);
        return od;
    }

    static void cutAtZero(KES::ObjDat& od) {
        od.AdP.Set_PlanoActivo(true);
        od.AdP.FormulaDelPlano_SinOFFSET = {0.0f, 0.0f, 1.0f, 0.0f};
        od.AdP.ACTIVAR_SCRIPT(true, true);
    }

    // The view mode switch's last step and a forced scan.
    void evaluate(KES::ViewMODE mode) {
        KES::GV::get().STAGEs.main.VIEW.VIEWMODE = mode;
        accion->Check_SCOPES(true);
        for (auto& od : structures)
            od->AdVM.Actualizar_ViewMODE();
    }
    static bool drawn(const KES::ObjDat& od) { return od.renderer->enabled; }
    static glm::ivec3 rgb(const platform::Image& image, int x, int y) {
        return glm::ivec3(pixel(image, x, y));
    }
    static glm::ivec3 bytes(const glm::vec4& c) {
        return glm::ivec3(glm::round(glm::clamp(glm::vec3(c), 0.0f, 1.0f) * 255.0f));
    }

    AccionActual* accion = nullptr;
};

TEST_F(GlViewMode, ScanViewWithAPlaneCutShowsTheInsideInThePresetsScanColour) {
    addScene();
    auto a = addCube("A", {-0.9f, 0.0f, 0.0f}, {0.85f, 0.6f, 0.3f, 1.0f});
    auto b = addCube("B", {0.9f, 0.0f, 0.0f}, {0.6f, 0.75f, 0.5f, 1.0f});
    cutAtZero(*a);
    cutAtZero(*b);
    evaluate(KES::ViewMODE::TAC);
    ASSERT_TRUE(drawn(*a));
    ASSERT_TRUE(drawn(*b));
    EXPECT_EQ(bytes(materialOf(*a).getColor("_Trasero")), bytes({0.9f, 0.9f, 0.2f, 1.0f}));
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "render/golden", "view_tac_plane_cut", kLimits));
    EXPECT_EQ(rgb(image, 16, 32), bytes({0.9f, 0.9f, 0.2f, 1.0f})) << "the inside of A";
}

TEST_F(GlViewMode, IsolationDrawsTheIsolatedStructureAlone) {
    addScene();
    auto a = addCube("A", {-0.9f, 0.0f, 0.0f}, {0.85f, 0.6f, 0.3f, 1.0f});
    auto b = addCube("B", {0.9f, 0.0f, 0.0f}, {0.6f, 0.75f, 0.5f, 1.0f});
    b->AdVM.Visible_AISLADO = true;
    evaluate(KES::ViewMODE::ISOLATION);
    EXPECT_FALSE(drawn(*a));
    EXPECT_TRUE(drawn(*b));
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "render/golden", "view_isolation", kLimits));
    EXPECT_EQ(rgb(image, 16, 32), glm::ivec3(bytes({0.1f, 0.1f, 0.1f, 1.0f}))) << "A is not drawn";
}

TEST_F(GlViewMode, AStructurePlacedFarFromItsMeshOriginStaysDrawnWhileInView) {
    // The mesh origin is 30 units off screen; the placed structure is in the middle of it.
    addScene({30.0f, 0.0f, -5.0f});
    auto moved = addCube("MOVED", {30.0f, 0.0f, 0.0f}, {0.85f, 0.6f, 0.3f, 1.0f});
    evaluate(KES::ViewMODE::NORMAL);
    EXPECT_TRUE(moved->AdVSB.IsInFrustrum);
    EXPECT_TRUE(drawn(*moved));
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "render/golden", "view_placed_structure", kLimits));
    EXPECT_NE(rgb(image, 32, 32), glm::ivec3(bytes({0.1f, 0.1f, 0.1f, 1.0f})));
}

} // namespace
} // namespace atlas::test
