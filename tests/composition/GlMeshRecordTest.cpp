/*
 * Draws the cube decoded from a mesh record and checks the frames against golden pictures, against
 * single pixels, or against each other. A test sets up camera and light, takes the mesh from
 * decodedCube, puts it into the scene with a material, and then calls drawFrame. Cut planes,
 * spheres and alpha are material properties, so they have to be set before the frame is drawn. The
 * single pixels mostly sit at or near 32, 32, where the cubes are in view.
 */
#include "../platform/gfx/GlFixture.h"
#include "MeshFixtures.h"

#include "composition/AtlasMesh.h"
#include "platform/gfx/ImageDiff.h"
#include "support/platform/GoldenImage.h"

using namespace platform;
using KES::MESHES_lib::ATLAS_Mesh;

namespace atlas::test {

// The cube mesh record decoded as the mesh receiver does, drawn with the surface programs.
// Thresholds: the pictures come from llvmpipe; a max of 8 and a mean of 0.5 allow another Mesa
// version to round edge pixels differently while any change of colour, cut or order fails.
class GlMeshRecord : public GlFixture {
  protected:
    static constexpr atlas::test::GoldenLimits kLimits{.maxDifference = 8, .maxMean = 0.5};
    const Color kBack{0.8f, 0.1f, 0.1f, 2.0f}; // alpha 2 as at rest: it must be ignored

    // Uses EXPECT because the function returns a value, which the ASSERT macros do not allow. A
    // failed decode is therefore reported, but the record still comes back. With mirrored set,
    // mesh_simetric is filled as well as mesh.
    std::shared_ptr<ATLAS_Mesh> decodedCube(bool mirrored = false) {
        auto record = std::make_shared<ATLAS_Mesh>("M_CUBE");
        record->Str = readMeshFixtureText("cube_record.xml");
        EXPECT_TRUE(record->Deserializar_MESH_SUBFUNCTION_Str(mirrored));
        return record;
    }

    // The back colour is set for every shader, including those that cull back faces. The returned
    // reference lets a test reach the renderer or transform afterwards. The tilt about x and y
    // turns the cube so that it is not seen square on.
    SceneObject& addCube(const char* shader, Color color, std::shared_ptr<Mesh> mesh) {
        auto m = material(shader, color);
        m->setColor("_Trasero", kBack);
        auto& cube = addMesh("Cube", std::move(mesh), m);
        cube.transform.rotation = glm::quat(glm::radians(glm::vec3(30.0f, 40.0f, 0.0f)));
        return cube;
    }

    void addScene() {
        addCamera(1.0f, {0.1f, 0.2f, 0.3f, 1.0f});
        addLight({0.3f, -0.5f, 1.0f});
    }

    static glm::ivec3 rgb(const Image& image, int x, int y) { return glm::ivec3(pixel(image, x, y)); }
    // Alpha is dropped before scaling. For kBack this gives 0.8 * 255 = 204 and 0.1 * 255 = 25.5,
    // rounded to 26, so the expected pixel is 204, 26, 26.
    glm::ivec3 backColour() const { return glm::ivec3(glm::round(glm::vec3(kBack) * 255.0f)); }
};

TEST_F(GlMeshRecord, CullBackCube) {
    addScene();
    addCube("MS/MS_Surf_Cullback", {0.9f, 0.6f, 0.3f, 1.0f}, decodedCube()->mesh);
    EXPECT_TRUE(matchesGolden(drawFrame(), "platform/gfx/golden", "record_cube_cullback", kLimits));
}

TEST_F(GlMeshRecord, PlaneCutRemovesTheNearHalfAndShowsTheInsideInTheBackColour) {
    addScene();
    auto& cube = addCube("MS/MS_Surf_CortePlano", {0.9f, 0.6f, 0.3f, 1.0f}, decodedCube()->mesh);
    auto m = cube.getComponent<Renderer>()->material();
    m->setFloat("_PlanoActivo", 1.0f);
    m->setVector("_Plano", {0.0f, 0.0f, 1.0f, 0.01f}); // keeps z > -0.01
    const Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "platform/gfx/golden", "record_cube_plane_cut", kLimits));
    // Exact equality holds only if the inside is drawn flat, without any shading from the light.
    for (glm::ivec2 p : {glm::ivec2(32, 32), glm::ivec2(28, 36), glm::ivec2(36, 28)})
        EXPECT_EQ(rgb(image, p.x, p.y), backColour()) << "inside at " << p.x << ", " << p.y;
}

TEST_F(GlMeshRecord, SphereCutBitesIntoTheCube) {
    addScene();
    auto& cube = addCube("MS/MS_Surf_CorteEsferico", {0.9f, 0.6f, 0.3f, 1.0f}, decodedCube()->mesh);
    auto m = cube.getComponent<Renderer>()->material();
    m->setFloat("_Bisturi_Activo", 1.0f);
    m->setVector("_E_Compuesto", {0.0f, 0.0f, -0.5f, 0.45f});
    const Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "platform/gfx/golden", "record_cube_sphere_cut", kLimits));
    EXPECT_EQ(rgb(image, 32, 32), backColour()) << "through the bite";
}

TEST_F(GlMeshRecord, TransparentOverOpaque) {
    addCamera(1.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    addLight({0.0f, 0.0f, 1.0f});
    // With no ambient light, the blended values below follow from the material colours and alpha
    // alone.
    Light::setAmbient({0.0f, 0.0f, 0.0f, 1.0f});
    const auto mesh = decodedCube()->mesh;
    // Added first, drawn last: the transparent cube in front, the opaque one behind and aside.
    auto glass = material("MS/MS_Surf_Trans_Cullback", {0.0f, 1.0f, 0.0f, 1.0f});
    // The colour's own alpha is 1, so the half blend comes from this property.
    glass->setFloat("_Alpha", 0.5f);
    addMesh("Glass", mesh, glass).transform.position = {-0.25f, 0.0f, -1.0f};
    addMesh("Solid", mesh, material("MS/MS_Surf_Cullback", {1.0f, 0.0f, 0.0f, 1.0f})).transform.position = {
        0.25f, 0.0f, 1.0f};
    const Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "platform/gfx/golden", "record_transparent_over_opaque", kLimits));
    // Glass and solid are shifted to opposite sides, so the centre sees both, x = 20 only the
    // glass and x = 44 only the solid. Half of 255 is 127.5, hence 128 with a tolerance of 1.
    EXPECT_NEAR(pixel(image, 32, 32).r, 128, 1) << "half the red behind";
    EXPECT_NEAR(pixel(image, 32, 32).g, 128, 1) << "half the green in front";
    EXPECT_NEAR(pixel(image, 20, 32).g, 128, 1) << "over the background";
    EXPECT_EQ(pixel(image, 20, 32).r, 0);
    EXPECT_EQ(rgb(image, 44, 32), glm::ivec3(255, 0, 0)) << "the solid alone";
}

TEST_F(GlMeshRecord, TwoSidedTransparentShowsItsFarSideThrough) {
    addCamera(1.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    addLight({0.0f, 0.0f, 1.0f});
    Light::setAmbient({0.0f, 0.0f, 0.0f, 1.0f});
    auto glass = material("MS/MS_Surf_Trans_CortePlano", {0.0f, 0.0f, 1.0f, 1.0f});
    glass->setColor("_Trasero", {1.0f, 0.0f, 0.0f, 2.0f});
    glass->setFloat("_Alpha", 0.5f);
    addMesh("Glass", decodedCube()->mesh, glass);
    // Far side first: red at half over black, then the near side's blue at half over that.
    const glm::ivec4 p = pixel(drawFrame(), 32, 32);
    EXPECT_NEAR(p.r, 64, 1);
    EXPECT_NEAR(p.b, 128, 1);
}

TEST_F(GlMeshRecord, MirroredCopyDrawsAsTheOriginalUnderAMirroringScale) {
    addScene();
    const auto record = decodedCube(true);
    auto& mirrored = addCube("MS/MS_Surf_Cullback", {0.9f, 0.6f, 0.3f, 1.0f}, record->mesh_simetric);
    const Image fromCopy = drawFrame();
    // The same object is reused, so camera, light, material and rotation stay equal. Mesh and
    // scale must change together: the plain mesh needs the negative x scale to match the copy
    // whose vertices are already mirrored.
    mirrored.getComponent<MeshFilter>()->mesh = record->mesh;
    mirrored.transform.scale = {-1.0f, 1.0f, 1.0f};
    const ImageDiff d = ImageDiff::compare(fromCopy, drawFrame());
    EXPECT_LE(d.maxDifference, 2);
    // Two equally wrong frames would also agree, so this asks for a bright pixel; the cleared
    // background has a red of only about 26.
    EXPECT_GT(pixel(fromCopy, 32, 32).r, 60) << "a lit front face, not the inside";
}

} // namespace atlas::test
