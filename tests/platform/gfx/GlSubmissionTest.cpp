// Draws grouped by program and material, with each uniform and material set only when it
// changes: every object of a mixed scene must look as it does drawn alone, whatever was drawn
// before it (programs, materials, textures, mirroring, layers lit by different lights).
#include "GlFixture.h"

#include "platform/gfx/Primitives.h"
#include "platform/gfx/Texture.h"

using namespace platform;

namespace atlas::test {

class GlSubmission : public GlFixture {};

TEST_F(GlSubmission, EveryObjectOfAMixedSceneLooksAsItDoesAlone) {
    addCamera(4.0f);
    addLight({0.3f, -0.4f, 1.0f}).cullingMask = 1u << 0;
    Light& second = addLight({-0.5f, 0.2f, 1.0f}, 0.6f);
    second.color = {1.0f, 0.5f, 0.2f, 1.0f};
    auto texture = std::make_shared<Texture>(1, 1);
    texture->setPixel32(0, 0, {40, 200, 90, 255});
    texture->apply();
    const char* shaders[] = {"MS/MS_Surf_Cullback", "Custom/FlatTXT", "SUPERSHADER_CullBack",
                             "MS/MS_Surf_CortePlano"};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 7; ++i) {
        auto m = material(shaders[i % 4], {0.15f * static_cast<float>(i + 1),
                                           0.9f - 0.1f * static_cast<float>(i), 0.5f, 1.0f});
        if (i % 3 == 1) m->setTexture("_MainTex", texture);
        materials.push_back(std::move(m));
    }
    std::vector<Renderer*> renderers;
    std::vector<glm::ivec2> centres;
    for (int i = 0; i < 16; ++i) {
        // Neighbours never share a program or a material; some are mirrored, some on layer 1.
        auto& cube = addMesh("Cube " + std::to_string(i), Primitives::cube(),
                             materials[static_cast<std::size_t>((i * 3) % 7)]);
        const int col = i % 4, row = i / 4;
        cube.transform.position = {-3.0f + 2.0f * static_cast<float>(col),
                                   3.0f - 2.0f * static_cast<float>(row), 0.0f};
        cube.transform.rotation =
            glm::quat(glm::radians(glm::vec3(20.0f * static_cast<float>(i), 35.0f, 0.0f)));
        cube.transform.scale = glm::vec3(i % 5 == 2 ? -1.2f : 1.2f, 1.2f, 1.2f);
        cube.layer = i % 3 == 0 ? 1 : 0;
        renderers.push_back(cube.getComponent<Renderer>().get());
        centres.push_back({8 + 16 * col, 8 + 16 * row});
    }
    const Image all = drawFrame();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        for (Renderer* r : renderers)
            r->enabled = r == renderers[i];
        const Image alone = drawFrame();
        for (int dx : {-2, 0, 2}) {
            const glm::ivec2 p = centres[i] + glm::ivec2(dx, dx);
            EXPECT_EQ(pixel(all, p.x, p.y), pixel(alone, p.x, p.y)) << "cube " << i;
        }
        EXPECT_NE(pixel(alone, centres[i].x, centres[i].y), glm::ivec4(0, 0, 0, 255)) << "cube " << i;
    }
}

} // namespace atlas::test
