// A cube structure dressed by a histology, drawn after the records' own operations only.
// Thresholds: the pictures come from llvmpipe; a max of 8 and a mean of 0.5 allow another Mesa
// version to round edge pixels differently while any change of colour, cut or order fails.
#include "GlStructureFixture.h"

#include "platform/gfx/Primitives.h"
#include "render/AtlasHistology.h"
#include "support/platform/GoldenImage.h"

namespace atlas::test {
namespace {
using KES::HISTOLOGYS_lib::ATLAS_Histology;
using KES::HISTOLOGYS_lib::OpacityMode;

// Draws one or two tilted cubes through the real renderer and checks the frame against golden
// pictures, backed by shader names or single pixels. Each test sets up camera and light with
// addScene, dresses its cubes with addCube, changes the cut, overlay or opacity records and then
// calls drawFrame. The cut and opacity tests call actualizar_backculling again before reading the
// shader name, because addCube has already made that decision once for a plain opaque cube.
class GlMaterialState : public GlStructureFixture {
  protected:
    static constexpr GoldenLimits kLimits{.maxDifference = 8, .maxMean = 0.5};

    static ATLAS_Histology histology() {
        ATLAS_Histology h;
        h._Superficie_NORMAL = {0.85f, 0.6f, 0.3f, 1.0f};
        h._Trasero_NORMAL = {0.2f, 0.45f, 0.8f, 1.0f};
        h._Brillo = 0;
        h._Alpha = 1;
        return h;
    }

    void addScene() {
        addCamera(1.0f, {0.1f, 0.1f, 0.1f, 1.0f});
        addLight({0.3f, -0.5f, 1.0f});
    }

    // As the loader leaves a structure: the histology applied, bounds known, decided once.
    std::shared_ptr<KES::ObjDat> addCube(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        auto od = addStructure(name, platform::Primitives::cube());
        od->gameObject->transform.position = position;
        od->gameObject->transform.rotation = glm::quat(glm::radians(glm::vec3(30.0f, 40.0f, 0.0f)));
        od->AdH.Aplicar_Histologia(histology());
        // The points come from the renderer's world box, so position and rotation must be set
        // before this call; moving the cube afterwards would leave them stale.
        setBoundPoints(*od);
        od->AdBC.actualizar_backculling();
        return od;
    }

    static glm::ivec3 rgb(const platform::Image& image, int x, int y) {
        return glm::ivec3(pixel(image, x, y));
    }
    static glm::ivec3 bytes(const glm::vec4& c) {
        // Rounds to the nearest byte so a colour can be compared exactly with a drawn pixel: 0.45
        // * 255 = 114.75 gives 115. The clamp keeps out-of-range channels within 0 to 255.
        return glm::ivec3(glm::round(glm::clamp(glm::vec3(c), 0.0f, 1.0f) * 255.0f));
    }
    static bool matches(const platform::Image& image, const char* name) {
        return matchesGolden(image, "render/golden", name, kLimits);
    }
};

TEST_F(GlMaterialState, Plain) {
    addScene();
    auto od = addCube("Cube");
    EXPECT_EQ(materialOf(*od).shader()->name(), "MS/MS_Surf_Cullback");
    EXPECT_TRUE(matches(drawFrame(), "structure_plain"));
}

TEST_F(GlMaterialState, RedOverlay) {
    addScene();
    auto od = addCube("Cube");
    od->AdH.Set_OverlayColor({1.0f, 0.0f, 0.0f, 1.0f});
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matches(image, "structure_red_overlay"));
    const glm::ivec3 centre = rgb(image, 32, 32);
    // The surface colour alone has 0.85 red to 0.6 green, a ratio of about 1.4, so a factor of 2
    // needs the overlay.
    EXPECT_GT(centre.r, 2 * centre.g) << "tinted red";
}

TEST_F(GlMaterialState, Selected) {
    addScene();
    auto od = addCube("Cube");
    od->AdH.Select();
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matches(image, "structure_selected"));
    const glm::ivec3 centre = rgb(image, 32, 32);
    // The surface colour has far more red (0.85) than blue (0.3), so blue can lead only if the
    // selection tint was applied.
    EXPECT_GT(centre.b, centre.r) << "pulled toward cyan";
}

TEST_F(GlMaterialState, PlaneCutShowsTheInsideInTheComputedBackColour) {
    addScene();
    auto od = addCube("Cube");
    od->AdP.Set_PlanoActivo(true);
    od->AdP.FormulaDelPlano_SinOFFSET = {0.0f, 0.0f, 1.0f, 0.0f}; // d 0 becomes 0.01: keeps z > -0.01
    od->AdP.ACTIVAR_SCRIPT(true, true);
    od->AdBC.actualizar_backculling();
    EXPECT_EQ(materialOf(*od).shader()->name(), "MS/MS_Surf_CortePlano");
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matches(image, "structure_plane_cut"));
    // The expected colour is read back from the material, since it is computed and need not equal
    // _Trasero_NORMAL. The match is exact, so the inside must be drawn flat, without shading.
    const glm::ivec3 inside = bytes(materialOf(*od).getColor("_Trasero"));
    // The centre and two points on opposite sides of it show that the colour fills an area and not
    // just one pixel.
    for (glm::ivec2 p : {glm::ivec2(32, 32), glm::ivec2(28, 36), glm::ivec2(36, 28)})
        EXPECT_EQ(rgb(image, p.x, p.y), inside) << "inside at " << p.x << ", " << p.y;
}

TEST_F(GlMaterialState, SphereCut) {
    addScene();
    auto od = addCube("Cube");
    od->AdE.Set_BisturiActivo(true);
    od->AdE.E1 = {0.0f, 0.0f, -0.5f};
    od->AdE.Er = 0.4f;
    od->AdE.OFFSET = 0.5f;
    od->AdE.ACTIVAR_SCRIPT();
    od->AdBC.actualizar_backculling();
    EXPECT_EQ(materialOf(*od).shader()->name(), "MS/MS_Surf_CorteEsferico");
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matches(image, "structure_sphere_cut"));
    EXPECT_EQ(rgb(image, 32, 32), bytes(materialOf(*od).getColor("_Trasero"))) << "through the bite";
}

TEST_F(GlMaterialState, HalfTransparentOverAnOpaqueCube) {
    addScene();
    auto solid = addCube("Solid", {0.3f, 0.0f, 1.0f});
    auto glass = addCube("Glass", {-0.3f, 0.0f, -1.0f});
    glass->AdH.Set_OpacityMode(OpacityMode::transparent50);
    glass->AdBC.actualizar_backculling();
    // addStructure gives each structure its own material. Sharing one would move the solid cube to
    // the transparent shader too, which the next check would catch.
    EXPECT_EQ(materialOf(*glass).shader()->name(), "MS/MS_Surf_Trans_Cullback");
    EXPECT_EQ(materialOf(*solid).shader()->name(), "MS/MS_Surf_Cullback");
    const platform::Image image = drawFrame();
    EXPECT_TRUE(matches(image, "structure_transparent50_over_opaque"));
}

} // namespace
} // namespace atlas::test
