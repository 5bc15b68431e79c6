// What is drawn is what is picked: a sphere opened by a plane cut in front of a box, and for
// every pixel centre away from the silhouettes the structure it shows is the one the pick
// through it returns (none over the background).
#include "../render/GlStructureFixture.h"

#include "interaction/HitPick.h"
#include "platform/gfx/Primitives.h"
#include "render/AtlasHistology.h"
#include "support/system/PickScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace atlas::test {
namespace {

class GlPickAgreement : public GlStructureFixture {
  protected:
    // Red or green dominates in both the front and the back colour passed here, which is how the
    // test later reads a structure's identity off a pixel, whichever side of the surface it sees.
    std::shared_ptr<KES::ObjDat> add(const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                                     glm::vec3 at, float scale, glm::vec4 front, glm::vec4 back) {
        auto od = scene->addStructure(name, std::move(mesh), at, scale);
        KES::HISTOLOGYS_lib::ATLAS_Histology h;
        h._Superficie_NORMAL = front;
        h._Trasero_NORMAL = back;
        h._Brillo = 0;
        h._Alpha = 1;
        od->AdH.Aplicar_Histologia(h);
        setBoundPoints(*od);
        od->AdBC.actualizar_backculling();
        return od;
    }
    // Empty until the test emplaces it; add() dereferences it, so that has to come first.
    std::optional<PickScene> scene;
};

// Signed distance from p to the rectangle [lo, hi] (negative inside).
float boxDistance(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    // Per axis, d is how far p lies beyond the nearer side, negative between the sides. Outside,
    // the length of its positive part counts; inside, its larger component does. For the box
    // below, p (0, 0) gives d (-1, -2) and distance -1; (4, 3) gives d (1, 1) and about 1.41.
    const glm::vec2 d = glm::max(lo - p, p - hi);
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

TEST_F(GlPickAgreement, APixelShowsAStructureExactlyWhenThePickThroughItReturnsIt) {
    scene.emplace();
    addLight({0.2f, -0.3f, 1.0f});
    const glm::vec2 sphereCentre(-1.5f, 0.0f);
    const float radius = 2.5f;
    auto sphere = add("Sphere", PickScene::uvSphere(32), {sphereCentre, -2.0f}, radius, {0.9f, 0.1f, 0.1f, 1},
                      {0.8f, 0.1f, 0.1f, 1});
    auto box = add("Box", platform::Primitives::cube(), {1.0f, 0.0f, 4.0f}, 4.0f, {0.1f, 0.9f, 0.1f, 1},
                   {0.1f, 0.8f, 0.1f, 1});
    // Keeps z > -2.5: the sphere's front cap is gone, its inside shows through.
    sphere->AdP.Set_PlanoActivo(true);
    // The sphere spans z -4.5 to 0.5 and the opening has a radius of about 2.45 against the
    // sphere's 2.5, so nearly the whole disc looks at the inside.
    sphere->AdP.FormulaDelPlano_SinOFFSET = {0.0f, 0.0f, 1.0f, 2.5f};
    sphere->AdP.ACTIVAR_SCRIPT(true, true);
    sphere->AdBC.actualizar_backculling();
    ASSERT_EQ(materialOf(*sphere).shader()->name(), "MS/MS_Surf_CortePlano");

    const platform::Image image = drawFrame();
    const platform::Camera& camera = scene->camera();
    // World width of one pixel; twice that is skipped on both sides of an outline, where a pixel
    // could go either way.
    const float unit = 2.0f * PickScene::kOrthoSize / static_cast<float>(kSize);
    const float margin = 2.0f * unit;
    int compared = 0, mismatches = 0, throughTheCut = 0;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i) {
            const glm::vec2 screen(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
            const glm::vec2 world(camera.screenToWorldPoint({screen, 1.0f}));
            if (std::abs(glm::distance(world, sphereCentre) - radius) < margin) continue;
            if (std::abs(boxDistance(world, {-1.0f, -2.0f}, {3.0f, 2.0f})) < margin) continue;
            const glm::ivec4 c = pixel(image, i, kSize - 1 - j);
            // Red and green both below 20 count as background; otherwise the stronger of the two
            // names the structure.
            const KES::ObjDat* shown = c.r < 20 && c.g < 20 ? nullptr : c.r > c.g ? sphere.get() : box.get();
            // The result is dereferenced without a check: a miss still has to give a hit object,
            // whose objDat() is null and so equals the null shown for the background.
            const auto hit =
                KES::HITTING_lib::buscar_hitpoint(camera.screenPointToRay(screen), "BODY_ESTRUCTURES", false);
            const KES::ObjDat* pickedOD = hit->objDat().get();
            ++compared;
            if (pickedOD != shown) {
                ++mismatches;
                ADD_FAILURE() << "pixel " << i << ", " << j << " shows "
                              << (shown ? shown->gameObject->name : "nothing") << ", picked "
                              << (pickedOD ? pickedOD->gameObject->name : "nothing");
            }
            throughTheCut +=
                pickedOD == sphere.get() && hit->direccion == KES::HITTING_lib::HitFaceView::backward;
        }
    EXPECT_EQ(mismatches, 0);
    // Keeps the test from passing because the margins skipped nearly everything.
    EXPECT_GT(compared, kSize * kSize / 2);
    EXPECT_GT(throughTheCut, 100) << "the inside of the opened sphere is picked as such";
}

} // namespace
} // namespace atlas::test
