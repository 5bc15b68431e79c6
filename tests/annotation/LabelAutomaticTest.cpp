// Labels without pinning: the prepared label list asked for per structure, one plain retry of a
// failed "_acc" list, and the grid cloud, which labels only cells whose four neighbours hit the
// same structure close by.
#include "LabelSceneFixture.h"

#include "annotation/GUI_TESTCREATOR.h"
#include "annotation/LABELS_Script.h"
#include "core/GV_packs_TASKS.h"
#include "core/MultiTASK.h"
#include "core/TASK_lib.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/HitPick.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Mesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KES::LABELS_lib;
using atlas::test::LabelSceneFixture;

// A test starts a routine and then calls Frame often enough for it to finish, so counts such as 40
// or 70 leave room for the work and are not exact timings. The two pointers are borrowed from
// components in the current scene.
class LabelAutomatic : public LabelSceneFixture {
  protected:
    void SetUp() override {
        LabelSceneFixture::SetUp();
        SetOrthoSize(2);
        Camara().ScreenFrustrum = {0, 0, W, H};
        auto& sc = platform::Scene::current();
        // The object name matters: the quiz test looks up "GUI" to add its creator there.
        controller = sc.createObject("GUI")->addComponent<GUI_CONTROLLER>().get();
        labels = sc.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    }
    // Runs one frame in the order update, late, end of frame. The length is the fixed step, so the
    // runs do not depend on real time.
    static void Frame() {
        auto& sc = platform::Scene::current();
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        sc.runUpdatePass();
        sc.runLatePass();
        sc.runEndOfFrame();
    }
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. Null entries are skipped because a test clears tasks by resetting the pointers
    // and leaves the slots in place.
    static std::shared_ptr<KES::TASK_lib::MultiTASK> TaskNamed(const std::string& prefix) {
        for (const auto& MT : KES::GV::get().TASKS.MultiTASKS)
            if (MT && MT->ID().rfind(prefix, 0) == 0) return MT;
        return nullptr;
    }
    GUI_CONTROLLER* controller = nullptr;
    LABELS_Script* labels = nullptr;
};

// The list name comes from the structure's ID plus a suffix for the kind: e123 with
// Autoetiquetar_SURFACE_ACC gives l123_surface_acc. An unknown kind adds no suffix.
TEST_F(LabelAutomatic, EachStructureAsksForItsListByTheKindsSuffix) {
    struct Case {
        const char* kind;
        const char* list;
    } cases[] = {{"Autoetiquetar_SURFACE", "l123_surface"},
                 {"Autoetiquetar_BACKFACE", "l123_backface"},
                 {"Autoetiquetar_SURFACE_ACC", "l123_surface_acc"},
                 {"Autoetiquetar_BACKFACE_ACC", "l123_backface_acc"},
                 {"something else", "l123"}};
    for (const auto& c : cases) {
        auto OD = std::make_shared<KES::ObjDat>();
        OD->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("e123");
        auto bare = std::make_shared<KES::ObjDat>(); // no structure record: no list
        bare->informacion.reset();
        // Tasks left from the case before would match the prefix search first, so they are
        // dropped.
        for (auto& MT : KES::GV::get().TASKS.MultiTASKS)
            MT.reset();
        labels->Autoetiquetar(c.kind, {OD, bare});
        const auto MT = TaskNamed("AUTOETIQUETANDO]_");
        ASSERT_TRUE(MT) << c.kind;
        ASSERT_GE(MT->Count, 1.0f) << c.kind;
        EXPECT_EQ(MT->tasks[0]->ITEM_ID, c.list) << c.kind;
        EXPECT_EQ(MT->tasks[0]->ID().rfind(c.list, 0), 0u) << c.kind;
    }
}

// When the watched request fails and its list name ends in _acc, the name without that ending is
// asked for once, in the same MultiTASK. l123_surface has nothing to strip, and a request that
// succeeds needs no retry.
TEST_F(LabelAutomatic, AFailedAccListIsAskedForOnceInItsPlainForm) {
    struct Case {
        const char* list;
        bool error;
        const char* retried; // nullptr: no retry
    } cases[] = {{"l123_surface_acc", true, "l123_surface"},
                 {"l123_backface_acc", true, "l123_backface"},
                 {"l123_surface", true, nullptr},
                 {"l123_surface_acc", false, nullptr}};
    for (const auto& c : cases) {
        auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("watch"));
        auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("x", c.list));
        platform::LogCapture log;
        labels->startRoutine(labels->Check_AUTOETIQUETADO(TI));
        Frame();
        EXPECT_EQ(MT->Count, 1.0f) << "nothing while the request runs";
        // Error and message must be in place before the item is marked ready, since the waiting
        // routine goes on from there.
        TI->error = c.error;
        TI->server_msg = "FileUNFOUND";
        TI->Set_ITEM_Ready();
        for (int i = 0; i < 3; ++i)
            Frame();
        // The failure is logged whether or not a retry follows.
        EXPECT_EQ(log.count(platform::LogLevel::Error, "FileUNFOUND"), c.error ? 1 : 0) << c.list;
        // Has to stop the test on a mismatch, because tasks[1] is read next.
        ASSERT_EQ(MT->Count, c.retried ? 2.0f : 1.0f) << c.list;
        if (c.retried) {
            EXPECT_EQ(MT->tasks[1]->ITEM_ID, c.retried);
            EXPECT_EQ(log.count(platform::LogLevel::Message, "Redescargando  "), 1);
            EXPECT_TRUE(log.contains(std::string("Redescargando  ") + c.retried));
        }
    }
}

// Projects each label's anchor back to the screen and picks 8 px to the right, left, up and down
// of it. All four picks must hit the object found at the anchor itself, so a label too close to an
// edge or a gap fails here.
TEST_F(LabelAutomatic, TheGridCloudLabelsOnlyCellsWhoseNeighboursHitTheSameStructureCloseBy) {
    const auto box = scene->addBox("Box", {0, 0, 0}, 0.5f);
    scene->addBox("Other", {0.8f, 0, 0}, 0.5f);
    labels->startRoutine(labels->GenerateRandomCloud_CORR1());
    EXPECT_EQ(KES::GV::get().STAGEs.main.LABELs.selectedLL->count, 0);
    // Three frames are enough to see the busy step and too few to finish; the 70 that follow cover
    // the rest.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::GenerandoRandomCloud);
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    const auto& list = *KES::GV::get().STAGEs.main.LABELs.selectedLL;
    // Guards the loop below, which would pass on an empty list without testing anything.
    ASSERT_GT(list.count, 10);
    auto pick = [&](glm::vec2 s) {
        return KES::HITTING_lib::buscar_hitpoint(scene->camera().screenPointToRay(s), "BODY_ESTRUCTURES",
                                                 false);
    };
    for (int i = 0; i < list.count; ++i) {
        const auto& L = list.Labels[static_cast<std::size_t>(i)];
        const auto anchor = scene->camera().worldToScreenPoint(L->WorldPosition);
        const glm::vec2 s{anchor.x, anchor.y};
        const auto self = pick(s);
        for (const glm::vec2 d : {glm::vec2(8, 0), glm::vec2(-8, 0), glm::vec2(0, 8), glm::vec2(0, -8)}) {
            const auto n = pick(s + d);
            ASSERT_FALSE(n->NULL_hit) << i;
            EXPECT_EQ(n->RaycastHit.object, self->RaycastHit.object) << i;
        }
    }
    EXPECT_EQ(list.Labels[0]->associated_ATLAS_Estructure_ID.empty(), false);
    (void)box;
}

} // namespace

namespace {

// A fixed seed makes the random samples repeatable, and the shared camera record is given the
// position and size of the camera in the scene.
class SampledCloud : public LabelAutomatic {
  protected:
    void SetUp() override {
        LabelAutomatic::SetUp();
        platform::Random::seed(7);
        Camara().WorldSpaceCameraPos = platform::Camera::main()->sceneObject().transform.position;
        Camara().CurrentOrthoSize = 2;
    }
    void Run() {
        labels->startRoutine(labels->GenerateRandomCloud_CORR2());
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    // Slots without a label are skipped. The pointers are copied, so the result stays valid when a
    // later run replaces the list.
    static std::vector<LabelPtr> Listed() {
        std::vector<LabelPtr> out;
        for (const auto& L : KES::GV::get().STAGEs.main.LABELs.selectedLL->Labels)
            if (L) out.push_back(L);
        return out;
    }
};

// The expected values fit vertices / 10 held between 10 and 200: 50 gives 5 and is raised to 10,
// 1000 gives 100, and 5000 gives 500 and is cut to 200.
TEST_F(SampledCloud, TriesGrowWithTheMeshWithinTenToTwoHundred) {
    struct Case {
        int vertices, tries;
    } cases[] = {{0, 10}, {50, 10}, {1000, 100}, {5000, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(LABELS_Script::RandomCloudTries(c.vertices), c.tries) << c.vertices;
}

// Away lies out of view and Empty has no vertices to sample, which leaves Left and Right. Apart
// from the list the run must leave no trace: nothing is selected and the ray length is back at
// 200.
TEST_F(SampledCloud, WithNothingSelectedEachStructureInViewGetsOneLabelAtMostAndNothingStaysSelected) {
    // Off the origin: the candidates must be taken to the world by the whole transform.
    const auto left = scene->addSphere("Left", {-1.2f, 0.3f, 0}, 0.5f);
    const auto right = scene->addSphere("Right", {1.2f, -0.3f, 0}, 0.5f);
    const auto away = scene->addSphere("Away", {40, 0, 0}, 0.5f);
    const auto empty = scene->addStructure("Empty", std::make_shared<platform::Mesh>(), {0, 0, 0});
    for (const auto& OD : {left, right, away, empty})
        OD->AdVSB.Calcular_Vertex_Spherical_Bounds();
    Run();
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    const auto listed = Listed();
    std::vector<std::string> names;
    for (const auto& L : listed)
        names.push_back(L->associated_ATLAS_Estructure_ID);
    // The order of the labels is not part of the rule, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right"}));
    for (const auto& OD : {left, right, away, empty})
        EXPECT_FALSE(OD->AdH._selected);
    EXPECT_EQ(KES::GV::get().STAGEs.main.GOs.InPlay.n_selected, 0);
    // Compares each pair once; no two labels may start closer together on screen than W / 40.
    for (std::size_t i = 0; i < listed.size(); ++i)
        for (std::size_t k = i + 1; k < listed.size(); ++k)
            EXPECT_GE(glm::distance(listed[i]->ScreenPoint_Origin, listed[k]->ScreenPoint_Origin), W / 40);
    EXPECT_EQ(KES::GV::get().RAYCAST.distancia_maxima_de_raycast, 200.0f) << "the ray length comes back";
}

TEST_F(SampledCloud, OnlyTheSelectedStructuresCanBeLabelled) {
    scene->addSphere("Left", {-1.2f, 0, 0}, 0.5f);
    const auto right = scene->addSphere("Right", {1.2f, 0, 0}, 0.5f);
    // Both spheres are in view, so the selection is what keeps Left out.
    right->AdH.Select();
    Run();
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->associated_ATLAS_Estructure_ID, "Right");
}

// With four labels drawn the quiz is created inside the call and the list stays as it is. With
// three, a new cloud comes first, kept drops out of the list, and the quiz follows during the
// frames after. Either way exactly one quiz is created.
TEST_F(SampledCloud, AQuizOnFourDrawnLabelsGoesStraightToTheQuizCreator) {
    auto creator = platform::Scene::current().find("GUI")->addComponent<GUI_TESTCREATOR>();
    labels->onCreate(); // finds the creator
    scene->addSphere("Right", {1.2f, 0, 0}, 0.5f)->AdH.Select();
    struct Case {
        int drawn;
        bool cloud;
    } cases[] = {{4, false}, {3, true}};
    for (const auto& c : cases) {
        // The counter runs on across the cases, so each case is measured from its own start.
        const int before = creator->EnvironmentsCreated;
        auto kept = std::make_shared<ATLAS_Labels>();
        kept->NULL_ = false;
        kept->SetID("kept");
        labels->Anadir_Label(kept);
        KES::GV::get().STAGEs.main.ACT.AA.LabelsRendered_Count = c.drawn;
        labels->GenerateRandomTest();
        EXPECT_EQ(creator->EnvironmentsCreated, before + (c.cloud ? 0 : 1)) << c.drawn;
        for (int i = 0; i < 40; ++i)
            Frame();
        EXPECT_EQ(creator->EnvironmentsCreated, before + 1) << c.drawn;
        const auto listed = Listed();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), kept), c.cloud ? 0 : 1) << c.drawn;
    }
}

} // namespace
