#include "GlFixture.h"

#include "platform/gfx/Primitives.h"

using namespace platform;

namespace atlas::test {

// The world is left-handed: the camera looks along +z with +x to the right and +y up, and a
// face is in front when it winds clockwise on screen (its cross-product normal faces the viewer).
class GlConvention : public GlFixture {};

TEST_F(GlConvention, PlusXIsRightAndPlusYIsUp) {
    addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f});
    auto& cube =
        addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {1.0f, 1.0f, 1.0f, 1.0f}));
    cube.transform.position = {0.5f, 0.5f, 0.0f};
    cube.transform.scale = glm::vec3(0.5f);
    const Image image = drawFrame();
    EXPECT_GT(pixel(image, 48, 16).r, 200) << "upper right";
    EXPECT_EQ(pixel(image, 16, 48).r, 0) << "lower left";
    EXPECT_EQ(pixel(image, 16, 16).r, 0) << "upper left";
    EXPECT_EQ(pixel(image, 48, 48).r, 0) << "lower right";
}

TEST_F(GlConvention, CullBackShowsTheFaceTowardTheCamera) {
    addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f}); // shines on the face toward the camera only
    Light::setAmbient({0.25f, 0.25f, 0.25f, 1.0f});
    addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {0.5f, 0.5f, 0.5f, 1.0f}));
    const Image image = drawFrame();
    // Lit front face: 0.5 * (0.25 + 1); the far face seen from inside would get 0.5 * 0.25.
    EXPECT_NEAR(pixel(image, 32, 32).r, 159, 2);
}

TEST_F(GlConvention, MirroringScaleKeepsTheFrontFaces) {
    addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f});
    Light::setAmbient({0.25f, 0.25f, 0.25f, 1.0f});
    auto& cube =
        addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {0.5f, 0.5f, 0.5f, 1.0f}));
    cube.transform.scale = {-1.0f, 1.0f, 1.0f};
    const Image image = drawFrame();
    EXPECT_NEAR(pixel(image, 32, 32).r, 159, 2);
}

} // namespace atlas::test
