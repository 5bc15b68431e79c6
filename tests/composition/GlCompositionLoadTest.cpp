// A composition whose records are only in the local cache, loaded into the program's scene on
// a GL context: no request, meshes built only after the gate and five quiet frames, a collider
// only for the object in view, a ray through its screen centre returning it with the drawn
// mesh's triangle, the interface in dissection, the count kept, the undo state held, the bone
// preset and its texture joining the load and given to the structures, and the picture drawn.
#include "LoadFixture.h"
#include "support/platform/GoldenImage.h"

#include "core/STATER_Script.h"
#include "interaction/MouseOrbit.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/SettingsStore.h"
#include "render/HistologyTable.h"

#include <algorithm>

namespace atlas::test {

class GlCompositionLoad : public ::testing::Test, public LoadScene {
  protected:
    static constexpr int kSize = 96;
    void SetUp() override {
        resetGlobals();
        platform::resetGraphics();
        context = platform::GlContext::createHeadless(kSize, kSize);
        if (!context) GTEST_SKIP() << "no EGL device with an OpenGL 3.3 core context";
        setUp();
    }
    void TearDown() override {
        tearDown();
        context.reset();
        platform::resetGraphics();
        resetGlobals();
    }
    std::unique_ptr<platform::GlContext> context;
};

TEST_F(GlCompositionLoad, CachedCompositionLoadsPicksAndDraws) {
    cacheStructure("E_A", "M_A", "X_A");
    cacheStructure("E_B", "M_B", "X_B");
    cachePreset("HIST#HUESO#0");
    buildScene();

    auto h = load(readFixtureText("documents/composition_a.xml"));
    // No mesh is built before the loader's gate opens and five quiet frames have passed.
    int gateFrame = -1, firstBuild = -1;
    for (int frame = 0; frame < 600 && !h.done(); ++frame) {
        runFrames(1);
        if (gateFrame < 0 && comps->ReadyToLoadMeshes) gateFrame = frame;
        if (firstBuild < 0 && count(stage().GOs.InPlay) > 0) firstBuild = frame;
    }
    ASSERT_TRUE(h.done());
    ASSERT_GE(gateFrame, 0);
    // The gate opens three frames after the entries are handed out; the five quiet frames count
    // from the mesh's arrival.
    EXPECT_GE(firstBuild, gateFrame);
    EXPECT_GE(firstBuild, 5);
    EXPECT_TRUE(transport->requests().empty());

    const auto A = inPlay("E_A");
    const auto B = inPlay("E_B");
    ASSERT_TRUE(A && B);
    runUntil([&] { return static_cast<bool>(A->collider); }, 200);
    runFrames(5);
    EXPECT_TRUE(A->collider);
    EXPECT_TRUE(A->AdVSB.IsInFrustrum);
    EXPECT_FALSE(B->collider);
    EXPECT_FALSE(B->AdVSB.IsInFrustrum);

    auto* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 centre = A->gameObject->worldPosition();
    const glm::vec3 onScreen = camera->worldToScreenPoint(centre);
    const auto ray = camera->screenPointToRay({onScreen.x, onScreen.y});
    auto& scene = platform::Scene::current();
    const auto hit = platform::PhysicsWorld::of(scene).raycast(
        ray, 1000.0f, platform::Layers::of(scene).mask("BODY_ESTRUCTURES"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), A->gameObject.get());
    // The triangle is the drawn mesh's: the hit point lies in the plane of that triangle.
    const auto& mesh = *A->meshFilter->mesh;
    ASSERT_GE(hit->triangleIndex, 0);
    ASSERT_LT(hit->triangleIndex, mesh.triangleCount());
    const glm::mat4 toWorld = A->gameObject->localToWorld();
    glm::vec3 corner[3];
    for (int k = 0; k < 3; ++k)
        corner[k] =
            glm::vec3(toWorld * glm::vec4(mesh.positions[mesh.indices[3 * hit->triangleIndex + k]], 1.0f));
    const glm::vec3 n = glm::normalize(glm::cross(corner[1] - corner[0], corner[2] - corner[0]));
    EXPECT_NEAR(glm::dot(hit->point - corner[0], n), 0.0f, 1e-4f);

    EXPECT_EQ(gui->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    EXPECT_EQ(platform::SettingsStore::instance().getInt("COMPCOUNT"), 1);
    auto stater = scene.findComponent<STATER_Script>();
    ASSERT_TRUE(stater);
    ASSERT_FALSE(stater->states.empty());
    EXPECT_TRUE(stater->states.back().states_IsNewEnviroment);
    EXPECT_NE(stater->states.back().document.find("<AE_ID>E_A</AE_ID>"), std::string::npos);
    EXPECT_NE(stater->states.back().document.find("<PRS>500,"), std::string::npos);

    // The bone preset was read into its slot, its texture joined the load's task, and the
    // finalisation gave the preset to both structures.
    const auto bone = KES::HISTOLOGYS_lib::Tejido2GameHist(KES::HISTOLOGYS_lib::HISTOLOGY::HUESO);
    ASSERT_TRUE(bone);
    EXPECT_EQ(bone->ID(), "HIST#HUESO#0");
    EXPECT_EQ(bone->name, "") << "the slot keeps its own name";
    EXPECT_TRUE(bone->Default_MainTex) << "the preset's texture arrived";
    const auto loadTask =
        std::find_if(KES::GV::get().TASKS.MultiTASKS.begin(), KES::GV::get().TASKS.MultiTASKS.end(),
                     [](const auto& MT) { return MT && MT->ID().starts_with("LOADINGCOMPComp#A_"); });
    ASSERT_NE(loadTask, KES::GV::get().TASKS.MultiTASKS.end());
    const auto& items = (*loadTask)->tasks;
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const auto& TI) {
        return TI && TI->ID() == "HIST#HUESO#0" && TI->ready && !TI->error;
    }));
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const auto& TI) {
        return TI && TI->ID() == "X_HUESO" && TI->ready && !TI->error;
    }));
    for (const auto& od : {A, B}) {
        EXPECT_EQ(od->AdH._Superficie_NORMAL, glm::vec4(0.9f, 0.55f, 0.2f, 1.0f));
        EXPECT_EQ(od->AdH._Shader, "SUPERSHADER") << "CONSEGUIDO reads as SUPERSHADER";
        EXPECT_EQ(od->AdH._Alpha, 1.0f);
    }

    platform::SceneRenderer::drawFrame();
    // llvmpipe versions round edge pixels differently; any change of shape or colour fails.
    const GoldenLimits limits{8, 0.5, 1, 255};
    EXPECT_TRUE(
        matchesGolden(platform::ReadBack::readImage(), "composition/golden", "composition_a", limits));
}

TEST_F(GlCompositionLoad, ALegacyDocumentGetsItsCameraAndItsPreset) {
    cacheStructure("E_A", "M_A", "X_A");
    cachePreset("HIST#HUESO#2");
    buildScene();
    // The older layout: no "ENVIRONMENT", the preset id in "ATLAS_Histology_ID".
    const std::string legacy =
        "<KEDATA><Datos><ID>Comp#L</ID><StageType>Basic3DViewer</StageType><anticopy>false</anticopy></Datos>"
        "<CamaraTarget><Posicion><x>0</x><y>0</y><z>0</z></Posicion></"
        "CamaraTarget><Camara><MouseOrbit><x>15</x>"
        "<y>10</y><distance>50</distance><OrtographicSize>1.5</OrtographicSize></MouseOrbit></Camara><LABELS/"
        ">"
        "<HISTOLOGYS><H><histology>HUESO</histology><ATLAS_Histology_ID>HIST#HUESO#2</ATLAS_Histology_ID></H>"
        "</HISTOLOGYS><ESTRUCTURES><E><AE_ID>E_A</AE_ID></E></ESTRUCTURES></KEDATA>";
    ASSERT_TRUE(loaded(load(legacy)));
    auto orbit = platform::Scene::current().findComponent<MouseOrbit>();
    ASSERT_TRUE(orbit);
    EXPECT_EQ(orbit->RealXY, glm::vec2(15, 10));
    EXPECT_EQ(orbit->CurrentXY, orbit->RealXY);
    EXPECT_FLOAT_EQ(stage().CAMARA.CurrentOrthoSize, 1.5f) << "the structure is in view: no framing";
    const auto bone = KES::HISTOLOGYS_lib::Tejido2GameHist(KES::HISTOLOGYS_lib::HISTOLOGY::HUESO);
    EXPECT_EQ(bone->ID(), "HIST#HUESO#2");
    const auto A = inPlay("E_A");
    ASSERT_TRUE(A);
    EXPECT_EQ(A->AdH._Superficie_NORMAL, glm::vec4(0.9f, 0.55f, 0.2f, 1.0f));
}

} // namespace atlas::test
