// The one-time shadow pass: objects in view marked, objects out of view stop casting, at most ten
// a frame, paused while the user interacts, once per run.
#include "DriverFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace atlas::test {
namespace {

class ShadowPass : public DriverFixture {
  protected:
    // A whole frame of the scene: update pass, late pass, end-of-frame routines.
    static void frame() {
        auto& scene = platform::Scene::current();
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        scene.runUpdatePass();
        scene.runLatePass();
        scene.runEndOfFrame();
    }
    static void allowBackground(bool on) { stage().ACT.LAST.permitir_Corout_2o_plano = on; }
    int marked() const {
        int n = 0;
        for (const auto& od : inView)
            n += od->AdSC.shadowculling_activo ? 1 : 0;
        return n;
    }
    std::vector<std::shared_ptr<KES::ObjDat>> inView, outOfView;
};

TEST_F(ShadowPass, MarksTenAFramePausesWhileInteractingAndRunsOnce) {
    for (int i = 0; i < 25; ++i)
        inView.push_back(stage().GOs.InFrustrum.Add(structure("IN" + std::to_string(i))));
    for (int i = 0; i < 5; ++i)
        outOfView.push_back(stage().GOs.OutFrustrum.Add(structure("OUT" + std::to_string(i))));
    // Not a viewer scene: the driver leaves the objects and the lists alone.
    stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
    allowBackground(false);
    frame();
    EXPECT_TRUE(shadows->listo_para_shadowculling) << "waits for background work to be allowed";
    allowBackground(true);
    std::vector<int> progress;
    for (int f = 0; f < 2; ++f) {
        frame();
        progress.push_back(marked());
    }
    EXPECT_FALSE(shadows->listo_para_shadowculling);
    EXPECT_TRUE(shadows->corroutina_activa);
    EXPECT_EQ(progress, (std::vector<int>{9, 19}));
    allowBackground(false);
    const int paused = marked();
    frame();
    frame();
    EXPECT_EQ(marked(), paused);
    allowBackground(true);
    for (int f = 0; f < 10; ++f)
        frame();
    EXPECT_EQ(marked(), 25);
    for (const auto& od : outOfView)
        EXPECT_FALSE(rendererOf(*od).castShadows);
    EXPECT_FALSE(shadows->corroutina_activa);
    inView[0]->AdSC.shadowculling_activo = false;
    frame();
    EXPECT_FALSE(inView[0]->AdSC.shadowculling_activo) << "once per run";
}

TEST_F(ShadowPass, RefreshDecidesEveryObjectInView) {
    stage().CAMARA.CameraTargetRealPos = glm::vec3(0.0f);
    auto near = stage().GOs.InFrustrum.Add(structure("NEAR", {0, 0, 0}));
    auto far = stage().GOs.InFrustrum.Add(structure("FAR", {0, 0, 500}));
    auto outside = structure("OUT", {0, 0, 0});
    rendererOf(*outside).castShadows = false;
    shadows->Forzar_RefreshShadowculling();
    EXPECT_TRUE(rendererOf(*near).castShadows);
    EXPECT_FALSE(rendererOf(*far).castShadows);
    EXPECT_FALSE(rendererOf(*outside).castShadows) << "not in view: not decided";
}

} // namespace
} // namespace atlas::test
