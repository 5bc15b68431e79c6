/*
 * Draws one lit cube through the fixture and compares the frame with a stored picture.
 */
#include "GlFixture.h"
#include "GoldenImage.h"

#include "platform/gfx/Primitives.h"

using namespace platform;

namespace atlas::test {

class GlDraw : public GlFixture {};

TEST_F(GlDraw, CullBackCube) {
    addCamera(1.0f, {0.1f, 0.2f, 0.3f, 1.0f});
    addLight({0.3f, -0.5f, 1.0f});
    auto& cube = addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {0.9f, 0.6f, 0.3f, 1.0f}));
    // Turning about two axes brings three faces into view, so the picture covers more than one
    // shade.
    cube.transform.rotation = glm::quat(glm::radians(glm::vec3(30.0f, 40.0f, 0.0f)));
    const Image image = drawFrame();
    EXPECT_TRUE(matchesGolden(image, "cullback_cube", 8, 0.5));
}

} // namespace atlas::test
