#include "GlFixture.h"

#include "platform/gfx/Primitives.h"
#include "platform/gfx/ShaderGlobals.h"
#include "platform/gfx/Texture.h"
#include "support/platform/GoldenImage.h"

using namespace platform;

namespace atlas::test {

class GlSurface : public GlFixture {};

// 2 x 2 texels: red, green along the bottom; blue, white along the top.
std::shared_ptr<Texture> cornerTexture() {
    auto t = std::make_shared<Texture>(2, 2);
    t->setPixel32(0, 0, {255, 0, 0, 255});
    t->setPixel32(1, 0, {0, 255, 0, 255});
    t->setPixel32(0, 1, {0, 0, 255, 255});
    t->setPixel32(1, 1, {255, 255, 255, 255});
    t->filterMode = FilterMode::Point;
    t->wrapMode = WrapMode::Clamp;
    t->apply();
    return t;
}

TEST_F(GlSurface, FlatTextureOnThePlaneIsTextureTimesColour) {
    addCamera(1.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    auto m = material("Custom/FlatTXT", {0.5f, 0.5f, 0.5f, 1.0f});
    m->setTexture("_MainTex", cornerTexture());
    auto& plane = addMesh("Plane", Primitives::plane(), m);
    // The plane faces +y; turned to face the camera, 10 units scaled down to 1.6.
    plane.transform.rotation = glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f)));
    plane.transform.scale = glm::vec3(0.16f);
    const Image image = drawFrame();
    // Unlit and point-sampled: only the plane's edge pixels may round differently elsewhere.
    EXPECT_TRUE(matchesGolden(image, "platform/gfx/golden", "flat_textured_plane",
                              {.maxDifference = 2, .maxMean = 0.05}));
    // Unlit: every texel exactly halved, no lighting applied (none was added to the scene).
    const int lo = 20, hi = 44; // inside the 51-pixel-wide plane, away from its texel borders
    const glm::ivec4 expected[4] = {
        {128, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}, {128, 128, 128, 255}};
    // The plane's uv runs toward its -x and -z: turned to face the camera, the picture shows
    // half a turn round, its bottom left texel at the top right.
    const glm::ivec4 seen[4] = {pixel(image, hi, lo), pixel(image, lo, lo), pixel(image, hi, hi),
                                pixel(image, lo, hi)};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(seen[i][c], expected[i][c], 1) << "texel " << i;
    EXPECT_EQ(pixel(image, 2, 2), glm::ivec4(0, 0, 0, 255)) << "background";
}

// A face toward the camera lit head-on by one light of intensity 1 and no ambient shows its
// colour exactly; the adjustments then act in their order: brightness, contrast, saturation.
TEST_F(GlSurface, ColourAdjustmentsOfTheSurface) {
    struct Case {
        const char* what;
        float brillo, contraste, saturacion;
        glm::ivec3 expected;
    } cases[] = {
        {"none", 0.0f, 1.0f, 1.0f, {153, 102, 51}},
        {"brighter", 0.2f, 1.0f, 1.0f, {204, 153, 102}},
        {"contrast 2", 0.0f, 2.0f, 1.0f, {178, 76, 0}},
        {"grey", 0.0f, 1.0f, 0.0f, {112, 112, 112}},
    };
    addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f});
    Light::setAmbient({0.0f, 0.0f, 0.0f, 1.0f});
    auto m = material("MS/MS_Surf_Cullback", {0.6f, 0.4f, 0.2f, 1.0f});
    addMesh("Cube", Primitives::cube(), m);
    for (const Case& c : cases) {
        m->setFloat("_Brillo", c.brillo);
        m->setFloat("_Contraste", c.contraste);
        m->setFloat("_Saturacion", c.saturacion);
        const glm::ivec4 p = pixel(drawFrame(), 32, 32);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], c.expected[i], 2) << c.what;
    }
}

TEST_F(GlSurface, DistanceAttenuationFadesTowardTheAttenuationColour) {
    addCamera(1.0f);
    addLight({0.0f, 0.0f, 1.0f});
    Light::setAmbient({0.0f, 0.0f, 0.0f, 1.0f});
    addMesh("Cube", Primitives::cube(), material("MS/MS_Surf_Cullback", {1.0f, 1.0f, 1.0f, 1.0f}));
    // The front face is 4.5 from the camera: with calibre 1 and minimum distance 2.8 the factor is
    // (1.2 + 2.8 - 4.5) / 1, below the floor, so 0.35 of the way from the fog colour.
    ShaderGlobals::setFloat("_LERPEDCalibre", 1.0f);
    ShaderGlobals::setFloat("_MinimaDISTANCIA", 2.8f);
    ShaderGlobals::setColor("_AtenuacionColor", {0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, 89, 2);
    ShaderGlobals::setFloat("_MinimaDISTANCIA", 3.6f); // (1.2 + 3.6 - 4.5) = 0.3 -> 0.35 floor still
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, 89, 2);
    ShaderGlobals::setFloat("_MinimaDISTANCIA", 3.9f); // 0.6
    EXPECT_NEAR(pixel(drawFrame(), 32, 32).r, 153, 2);
    ShaderGlobals::setFloat("_LERPEDCalibre", 0.0f); // off
    EXPECT_EQ(pixel(drawFrame(), 32, 32).r, 255);
}

// Each term a material's value turns on shows in the picture; turned off again, the picture is
// the one before (the program without the term is chosen again).
TEST_F(GlSurface, TermsAMaterialTurnsOnShowAndTurnedOffLeaveThePictureAsItWas) {
    struct Case {
        const char* what;
        const char* property;
        float on;
        bool matCap;
    } cases[] = {
        {"specular", "_Specular", 0.5f, false},
        {"fresnel", "_Fresnel_Negro", 0.8f, false},
        {"reflections", "_Potencia_reflections", 0.7f, true},
        {"brightness", "_Brillo", 0.1f, false},
    };
    addCamera(1.0f);
    addLight({0.3f, -0.2f, 1.0f});
    auto m = material("MS/MS_Surf_Cullback", {0.6f, 0.4f, 0.2f, 1.0f});
    auto& cube = addMesh("Cube", Primitives::cube(), m);
    // Turned, so that faces meet the view at a slant and the rim term has something to show.
    cube.transform.rotation = glm::quat(glm::radians(glm::vec3(25.0f, 35.0f, 0.0f)));
    cube.transform.scale = glm::vec3(0.8f);
    auto grey = std::make_shared<Texture>(1, 1);
    grey->fill({128, 128, 128, 255});
    grey->apply();
    const Image plain = drawFrame();
    for (const Case& c : cases) {
        if (c.matCap) m->setTexture("_MatCap2", grey);
        m->setFloat(c.property, c.on);
        EXPECT_NE(drawFrame().rgba, plain.rgba) << c.what;
        m->setFloat(c.property, 0.0f);
        m->setTexture("_MatCap2", nullptr);
        EXPECT_EQ(drawFrame().rgba, plain.rgba) << c.what;
    }
}

} // namespace atlas::test
