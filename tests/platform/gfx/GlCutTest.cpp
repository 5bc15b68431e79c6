#include "GlFixture.h"

#include <cmath>

using namespace platform;

namespace atlas::test {

// What is drawn through a cut must be exactly what picking keeps, pixel centre by pixel centre:
// plane (a, b, c, d), s = a x + b y + c z + d: kept when s > 0 for d > 0 and s >= 0 for d < 0;
// sphere: kept when the distance to the centre is not below the radius.
class GlCut : public GlFixture {
  protected:
    // A square facing the camera filling the view: pixel column i has its centre at
    // x = -1 + (i + 0.5) / 32, row j (from the bottom) at y = -1 + (j + 0.5) / 32.
    std::shared_ptr<Material> addScreenQuad(const char* shader) {
        addCamera(1.0f, {0.0f, 0.0f, 0.0f, 1.0f});
        addLight({0.0f, 0.0f, 1.0f});
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh->normals.assign(4, glm::vec3(0, 0, -1));
        mesh->indices = {0, 1, 2, 0, 2, 3};
        auto m = material(shader, {1.0f, 1.0f, 1.0f, 1.0f});
        addMesh("Quad", mesh, m);
        return m;
    }
    static float centre(int i) { return -1.0f + (static_cast<float>(i) + 0.5f) / 32.0f; }
    static bool drawn(const Image& image, int column, int rowFromBottom) {
        return pixel(image, column, kSize - 1 - rowFromBottom).r > 0;
    }
};

TEST_F(GlCut, PlaneKeepsTheSidePickingKeepsWithTheExactBoundary) {
    auto m = addScreenQuad("MS/MS_Surf_CortePlano");
    m->setFloat("_PlanoActivo", 1.0f);
    struct Case {
        glm::vec4 plane;
        int boundaryColumn; // whose centre lies on the plane, or -1
        bool boundaryKept;
    } cases[] = {
        {{1, 0, 0, -centre(40)}, 40, true},  // d < 0: the column on the plane is kept
        {{1, 0, 0, -centre(20)}, 20, false}, // d > 0: the column on the plane is cut
        {{0, 1, 0, 0.01f}, -1, false},
        {{0.6f, -0.8f, 0, -0.1f}, -1, false},
    };
    for (const Case& c : cases) {
        m->setVector("_Plano", c.plane);
        const Image image = drawFrame();
        int mismatches = 0;
        for (int j = 0; j < kSize; ++j)
            for (int i = 0; i < kSize; ++i) {
                const float s = c.plane.x * centre(i) + c.plane.y * centre(j) + c.plane.w;
                const bool kept = c.plane.w > 0 ? s > 0 : s >= 0;
                mismatches += drawn(image, i, j) != kept;
            }
        EXPECT_EQ(mismatches, 0) << c.plane.x << " " << c.plane.y << " " << c.plane.w;
        if (c.boundaryColumn >= 0) {
            EXPECT_EQ(drawn(image, c.boundaryColumn, 5), c.boundaryKept);
        }
    }
    m->setFloat("_PlanoActivo", -1.0f);
    EXPECT_TRUE(drawn(drawFrame(), 0, 0)) << "an inactive cut removes nothing";
}

TEST_F(GlCut, SphereKeepsWhatIsNotNearerThanTheRadius) {
    auto m = addScreenQuad("MS/MS_Surf_CorteEsferico");
    m->setFloat("_Bisturi_Activo", 1.0f);
    // Centred on a pixel centre with a radius of 16 pixels: the columns and rows 16 away lie on it.
    const glm::vec3 c(centre(30), centre(34), 0.0f);
    m->setVector("_E_Compuesto", glm::vec4(c, 0.5f));
    const Image image = drawFrame();
    int mismatches = 0;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            const bool kept = glm::distance(glm::vec3(centre(i), centre(j), 0.0f), c) >= 0.5f;
            mismatches += drawn(image, i, j) != kept;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(drawn(image, 46, 34)) << "on the sphere: kept";
    EXPECT_FALSE(drawn(image, 45, 34));
}

TEST_F(GlCut, TheGeneralShaderCutsByThePlaneBeforeTheSphere) {
    auto m = addScreenQuad("SUPERSHADER");
    m->setFloat("_PlanoActivo", 1.0f);
    m->setVector("_Plano", {1, 0, 0, 0.01f}); // keeps x > -0.01
    m->setFloat("_Bisturi_Activo", 1.0f);
    m->setVector("_E_Compuesto", {0.5f, 0.0f, 0.0f, 0.25f});
    Image image = drawFrame();
    EXPECT_FALSE(drawn(image, 10, 32)) << "plane cut";
    EXPECT_TRUE(drawn(image, 48, 32)) << "inside the sphere, but only the plane is tested";
    m->setFloat("_PlanoActivo", -1.0f);
    image = drawFrame();
    EXPECT_TRUE(drawn(image, 10, 32));
    EXPECT_FALSE(drawn(image, 48, 32)) << "now the sphere cuts";
}

} // namespace atlas::test
