// The central menu's panels and tool actions: opacity, delete, the label and selection panels'
// conditional buttons, the views, circle selection, the label tool, the undo pair and a plane
// drawn without length.
#include "CutScene.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/base/FrameClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace atlas::test {
namespace {

using KES::AA_lib::mouseTool;
using KES::HISTOLOGYS_lib::OpacityMode;

// The helpers fetch the stage through the global instance on every call, so a test reads the
// counts and the current tool as the last frame left them.
class ToolMenu : public CutScene {
  protected:
    KES::GV_packs::ObjDatArray& InPlay() { return KES::GV::get().STAGEs.main.GOs.InPlay; }
    KES::AA_lib::Actions& AA() { return KES::GV::get().STAGEs.main.ACT.AA; }
    void Tap(const std::string& picture) { PlayText("click \"" + picture + "\"", 2); }
};

// The button's picture shows the present mode, so each tap has to name the picture left by the
// step before it. The walk is transparent75 to opaque, opaque to pordefecto, and pordefecto to
// transparent25.
TEST_F(ToolMenu, TheOpacityButtonStepsTheHitStructureOrTheSelectedOnes) {
    middle->AdH._OpacityMode = OpacityMode::transparent75;
    OpenMenu(0, HitOn(*middle));
    Tap("TX_OpacityMode_transparent");
    EXPECT_EQ(middle->AdH._OpacityMode, OpacityMode::opaque);
    EXPECT_TRUE(bar->CentralMenuOpen()) << "the menu stays open";
    EXPECT_NE(Drawn("TX_OpacityMode_opaque"), nullptr);
    Frames(40);
    Tap("TX_OpacityMode_opaque");
    EXPECT_EQ(middle->AdH._OpacityMode, OpacityMode::pordefecto);
    EXPECT_TRUE(tools->AddStateOnRelease);

    // A selection takes precedence over the hit: left and right both step on from pordefecto,
    // while middle, still the structure the menu was opened on, keeps its mode.
    left->AdH.Select();
    right->AdH.Select();
    Frames(40);
    Tap("TX_OpacityMode_undefined");
    EXPECT_EQ(left->AdH._OpacityMode, OpacityMode::transparent25);
    EXPECT_EQ(right->AdH._OpacityMode, OpacityMode::transparent25);
    EXPECT_EQ(middle->AdH._OpacityMode, OpacityMode::pordefecto) << "the unselected hit structure stays";
}

TEST_F(ToolMenu, DeleteTakesTheSelectedOrTheHitStructureAndClosesTheMenu) {
    left->AdH.Select();
    right->AdH.Select();
    // The menu is opened on middle while two others are selected, so the result shows which target
    // wins. Of the four structures in the scene, two must remain.
    OpenMenu(0, HitOn(*middle));
    Tap("TX_destruir");
    Frames(1);
    EXPECT_EQ(InPlay().n_counter, 2) << "the two selected structures are gone";
    EXPECT_NE(middle->gameObject.get(), nullptr) << "the hit structure stays";
    EXPECT_FALSE(bar->CentralMenuOpen());

    // The flag is lowered first so that the last check can only pass if Destruir itself raises it,
    // even on a call that deletes nothing.
    tools->AddStateOnRelease = false;
    // Neither kind of target is left here: the selected structures went with the first delete and
    // the hit is empty. Destruir is called directly and must still close the menu.
    OpenMenu(0, KES::HITTING_lib::EmptyHit());
    tools->Destruir();
    Frames(1);
    EXPECT_EQ(InPlay().n_counter, 2) << "nothing is deleted without a selection or a hit";
    EXPECT_FALSE(bar->CentralMenuOpen());
    EXPECT_TRUE(tools->AddStateOnRelease);
}

TEST_F(ToolMenu, TheQuizButtonNeedsFiveLabelsAndTheDeselectButtonASelection) {
    auto list = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
    // The stage shares this list with the test, so changing the count below is enough to change
    // what the next opened menu offers.
    KES::GV::get().STAGEs.main.LABELs.selectedLL = list;
    // 4 and 5 lie on either side of the limit, so the button must be missing in the first round
    // and drawn in the second.
    for (const int labels : {4, 5}) {
        list->count = labels;
        OpenMenu(40, HitOn(*middle));
        EXPECT_EQ(Drawn("TX_Test") != nullptr, labels >= 5) << labels << " labels";
    }
    OpenMenu(10, HitOn(*middle));
    EXPECT_EQ(Drawn("TX_trash"), nullptr);
    // The selection is made while the menu is already open: the button must appear with the next
    // frame, without the menu being opened again.
    left->AdH.Select();
    Frames(1);
    EXPECT_NE(Drawn("TX_trash"), nullptr);
    Tap("TX_trash");
    EXPECT_EQ(InPlay().n_selected, 0);
    EXPECT_FALSE(bar->CentralMenuOpen());
}

TEST_F(ToolMenu, EachViewAsksForItsOrbitAndTheMenuStaysOpen) {
    // Each pair is compared exactly with the orbit's RealXY. The four side views differ in yaw at
    // pitch 0, while the T and B views share yaw 180 and differ in the sign of their pitch.
    const struct {
        const char* button;
        glm::vec2 yawPitch;
    } views[] = {
        {"TX_Camara_A", {180, 0}}, {"TX_Camara_P", {0, 0}},    {"TX_Camara_L", {90, 0}},
        {"TX_Camara_R", {270, 0}}, {"TX_Camara_T", {180, 90}}, {"TX_Camara_B", {180, -90}},
    };
    // The menu is opened once for all six views, so every tap after the first also depends on the
    // previous one having left it open.
    OpenMenu(60, KES::HITTING_lib::EmptyHit());
    for (const auto& v : views) {
        SCOPED_TRACE(v.button);
        Tap(v.button);
        EXPECT_EQ(orbit->RealXY, v.yawPitch);
        EXPECT_TRUE(bar->CentralMenuOpen());
    }
}

TEST_F(ToolMenu, TheLabelToolTogglesAndHintsOnlyWhenItBecomesCurrent) {
    tools->ETIQUETAR({});
    EXPECT_EQ(AA().MouseTool, mouseTool::etiquetando);
    ASSERT_GT(flash->FH.count, 0);
    // Emptying the hints between the two calls makes the later count belong to the second call
    // alone.
    flash->FH.Clear();
    tools->ETIQUETAR({});
    EXPECT_EQ(AA().MouseTool, mouseTool::nothing);
    EXPECT_EQ(flash->FH.count, 0) << "no hint when the tool goes";
    tools->CORTAR_PLANO({});
    EXPECT_EQ(AA().MouseTool, mouseTool::orientando_plano);
    EXPECT_GT(flash->FH.count, 0) << "the plane tool's hint shows once it is current";
}

TEST_F(ToolMenu, TheUndoPairIsActiveWhereTheHistoryAllows) {
    // With three states the positions run from 0 to 2. At 2 there is nothing to redo and at 0
    // nothing to undo, so each case has one picture on and the other off.
    stater->states.resize(3);
    struct Case {
        int pos;
        const char *undo, *redo;
    };
    for (const auto& c : {Case{2, "TX_Stater_prev_on", "TX_Stater_next_off"},
                          Case{0, "TX_Stater_prev_off", "TX_Stater_next_on"}}) {
        stater->pos = c.pos;
        // The buttons are drawn from within a GUI pass and outside any window, which is why the
        // lookups below pass kNoWindow.
        guiProbe->onGuiPass = [this] { tools->MakeStaterButtons({0, 0, 100, 24}); };
        Frames(1);
        EXPECT_NE(Drawn(c.undo, platform::kNoWindow), nullptr) << c.pos;
        EXPECT_NE(Drawn(c.redo, platform::kNoWindow), nullptr) << c.pos;
    }
}

TEST_F(ToolMenu, CircleSelectionTakesWhatEntersAndGivesBackWhatLeaves) {
    auto hit = HitOn(*middle);
    // With the centre at the origin, the distance of a vertex is simply its length: the fourth's
    // two samples lie 4 and 1.5 away.
    hit->RaycastHit.point = {0, 0, 0};
    tools->CentralHitPoint = hit;
    // The fourth's centre is 3 away but one of its sampled vertices 1.5.
    fourth->AdVSB.Vertex_Morphological_Bounds =
        std::make_shared<std::vector<glm::vec3>>(std::vector<glm::vec3>{{0, 4, 0}, {0, 1.5f, 0}});
    middle->AdH.Select();
    tools->CircleSelection_Initialize();
    // With the action false, entering the circle deselects and leaving it selects again, so in the
    // lists below true means outside the circle.
    tools->CircleSelectionAction = false; // started on a selected structure
    for (auto* od : All())
        if (od != middle.get()) od->AdH.Select();
    // The flags are collected in the order of All(), which the expected lists must follow.
    const auto selected = [&] {
        std::vector<bool> s;
        for (auto* od : All())
            s.push_back(od->AdH._selected);
        return s;
    }; // left, middle, right, fourth
    struct Step {
        float size;
        std::vector<bool> want;
    };
    // At 2.0 middle and fourth are inside, fourth through its vertex at 1.5, and lose their
    // selection. At 3.5 left and right lose theirs as well, and shrinking back to 2.0 returns just
    // those two. The pair of sizes runs twice to show that the exchange can be repeated.
    const Step steps[] = {{2.0f, {true, false, true, false}},
                          {3.5f, {false, false, false, false}},
                          {2.0f, {true, false, true, false}},
                          {3.5f, {false, false, false, false}}};
    for (const auto& s : steps) {
        tools->CircleSelectionSize = s.size;
        tools->CircleSelection_SUB();
        EXPECT_EQ(selected(), s.want) << "size " << s.size;
    }
}

TEST_F(ToolMenu, CircleSelectionGrowsWithinTheViewAndAppliesOnEveryFifthFrame) {
    auto& stage = KES::GV::get().STAGEs.main;
    stage.CAMARA.CurrentOrthoSize = 5;
    auto& mouse = KES::GV::get().MOUSE;
    tools->CircleSelectionSize = 1;
    // The movement is far larger than any real drag, so the result is the limit itself: the
    // orthographic size 5 when growing and 0 when shrinking.
    mouse.differenceX = mouse.differenceY = -100000; // right and up: grows
    tools->GROW_CIRCLE_SELECTION();
    EXPECT_EQ(tools->CircleSelectionSize, 5.0f);
    mouse.differenceX = mouse.differenceY = 100000;
    tools->GROW_CIRCLE_SELECTION();
    EXPECT_EQ(tools->CircleSelectionSize, 0.0f);

    tools->CentralHitPoint = HitOn(*middle);
    tools->CircleSelectionAction = true;
    std::vector<int64_t> changedOn;
    // Each update puts middle back to unselected and not yet inside, so it can only end up
    // selected in a frame in which the circle was really applied. Zero mouse movement keeps the
    // size at 2.
    probe->onUpdate = [&] {
        middle->AdH.Deselect();
        middle->AdVSB.WasInsideToolsSphere = false;
        tools->CircleSelectionSize = 2;
        KES::GV::get().MOUSE.differenceX = KES::GV::get().MOUSE.differenceY = 0;
        tools->GROW_CIRCLE_SELECTION();
        if (middle->AdH._selected) changedOn.push_back(platform::FrameClock::frameCount());
    };
    // Any ten frames in a row contain exactly two whose number divides by five, so the expected
    // count doesn't depend on where the frame counter stands.
    Frames(10);
    // The callback refers to changedOn on this stack frame, so it is removed before an assertion
    // can leave the test.
    probe->onUpdate = nullptr;
    ASSERT_EQ(changedOn.size(), 2u);
    for (const int64_t f : changedOn)
        EXPECT_EQ(f % 5, 0);
}

TEST_F(ToolMenu, APlaneReleasedOnItsStartPointPushesNothingButTheToolEnds) {
    AA().MouseTool = mouseTool::orientando_plano;
    tools->CentralHitPoint = HitOn(*middle);
    bar->CentralFX_center = ScreenOf({0, 0, 0});
    auto& mouse = KES::GV::get().MOUSE;
    planeTool->Cortar();
    ASSERT_EQ(AA().orientando_plano_step, 2);
    // The mouse is put back on the start point in every update, so the drawn line still has no
    // length when the second Cortar ends it.
    probe->onUpdate = [&] { mouse.current_Screen = bar->CentralFX_center; };
    Frames(1);
    planeTool->Cortar();
    Frames(4);
    probe->onUpdate = nullptr;
    // The step is back at 1 and the tool is gone although no plane was made, so the next cut
    // starts from the beginning.
    EXPECT_EQ(AA().orientando_plano_step, 1);
    EXPECT_EQ(AA().MouseTool, mouseTool::nothing);
    EXPECT_EQ(InPlay().n_cortadoplano, 0);
    for (auto* od : All())
        EXPECT_FALSE(od->AdP.PlanoActivo) << od->gameObject->name;
    EXPECT_EQ(stater->Requested, 0) << "nothing to record";
}

} // namespace
} // namespace atlas::test
