/*
 * Checks what single and double clicks do to structures, empty space and an edited label. Scripts
 * drive the pointer frame by frame; the tests then read the click history, the selection count,
 * the flash message, the camera and the log. The click history holds the newest click at index 0
 * and the one before it at index 1. Requested counts the undo snapshots, which lets the tests see
 * that one gesture asks for no more than one.
 */
#include "PointerScene.h"

#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"

#include <gtest/gtest.h>

#include <string>

using namespace atlas::test;

namespace {

// Fetched on each call, so the loop that rebuilds the fixture reads the state of the current case.
KES::ATLAS_Stage& Stage() {
    return KES::GV::get().STAGEs.main;
}

} // namespace

using PointerClick = PointerScene;

TEST_F(PointerClick, AClickOnAStructureFlashesItNamesItAndGlidesTheTargetToTheHit) {
    Play("click_middle.txt", 2);
    EXPECT_EQ(cursor->LastClickedOD.lock(), middle);
    EXPECT_TRUE(middle->AdH.flashing);
    EXPECT_NE(middle->AdH.FlashingColor, glm::vec4(0, 0, 0, 1)) << "front faces";
    EXPECT_NE(middle->AdH.FlashingColor_back, glm::vec4(0, 0, 0, 1)) << "back faces";
    EXPECT_FALSE(left->AdH.flashing);
    ASSERT_TRUE(flash->CurrentMsg);
    EXPECT_EQ(flash->CurrentMsg->msg, "middle");
    EXPECT_EQ(flash->CurrentMsg->duration, 4.0f);
    EXPECT_EQ(flash->CurrentMsg->flashpos, flashpos::top);
    EXPECT_EQ(flash->CurrentMsg->flashover, flashover::stage);
    // This is the point the glide heads for, not where the target is now, so the check does not
    // depend on how far the glide has come.
    const glm::vec3 goal = Stage().CAMARA.CameraTargetRealPos;
    EXPECT_NEAR(goal.x, 0.0f, 0.05f);
    EXPECT_NEAR(goal.y, 0.0f, 0.05f);
    EXPECT_NEAR(goal.z, -1.0f, 0.02f) << "the front of the sphere faces the camera";
    EXPECT_EQ(Stage().GOs.InPlay.n_selected, 0) << "a single click selects nothing";
    EXPECT_EQ(Count("TrazarSimpleHit   forward"), 1);
}

// A near pair selects or frames, depending on DoubleClickSelection. Only selecting asks for a
// snapshot and writes the log line; framing shows in the changed orthographic size. The late and
// far pairs must leave selection and size alone.
TEST_F(PointerClick, TwoClicksOnAStructureAreADoubleClickOnlyWhenCloseInTimeAndPlace) {
    struct Case {
        const char* fixture;
        bool selection;
        bool selected; // after the second click
        bool framed;
    } cases[] = {
        {"double_click_near.txt", true, true, false},
        {"double_click_near.txt", false, false, true},
        {"double_click_late.txt", true, false, false},
        {"double_click_far.txt", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + (c.selection ? " selecting" : " framing"));
        TearDown();
        SetUp();
        KES::GV::get().TOOLS.DoubleClickSelection = c.selection;
        // Stays -1 if the release of the second click is never seen, which fails against both
        // expected values, 0 and 1.
        int snapshotsAtRelease = -1;
        Play(c.fixture, 2, [&](int) {
            // The older history slot holds a structure only once a second click is recorded, so
            // this catches the second release and not the first. The count is taken once, on that
            // frame, to show that the snapshot is not asked for later.
            if (Stage().ACT.AA.LeftMouseStep == KES::AA_lib::mouseStep::releasing && snapshotsAtRelease < 0 &&
                cursor->LastClicks[1].OD.lock())
                snapshotsAtRelease = stater->Requested;
        });
        // Checked for every fixture, the late one included, so the near and late pairs lie within
        // 0.15 seconds of each other, on either side of the time limit.
        const float apart = cursor->LastClicks[0].time - cursor->LastClicks[1].time;
        EXPECT_GT(apart, 0.85f);
        EXPECT_LE(apart, 1.0f);
        EXPECT_EQ(middle->AdH._selected, c.selected);
        EXPECT_EQ(stater->Requested, c.selected ? 1 : 0) << "one undo snapshot, at the release";
        EXPECT_EQ(snapshotsAtRelease, c.selected ? 1 : 0);
        const float size = Stage().CAMARA.CurrentOrthoSize;
        if (c.framed)
            EXPECT_NE(size, PickScene::kOrthoSize);
        else
            EXPECT_EQ(size, PickScene::kOrthoSize);
        EXPECT_EQ(Count("DOBLE CLICK\t"), c.selected ? 1 : 0);
    }
}

// Both selections are made directly, without the pointer, so the single snapshot request belongs
// to the double click.
TEST_F(PointerClick, TwoClicksOnEmptySpaceDeselectEverything) {
    left->AdH.Select();
    right->AdH.Select();
    ASSERT_EQ(Stage().GOs.InPlay.n_selected, 2);
    Play("double_click_empty.txt", 1);
    EXPECT_EQ(Stage().GOs.InPlay.n_selected, 0);
    EXPECT_EQ(Count("Doble Click"), 1);
    EXPECT_EQ(stater->Requested, 1);
}

TEST_F(PointerClick, TheClickHistoryHoldsADestroyedStructureAsNone) {
    Play("click_middle.txt", 1);
    ASSERT_EQ(cursor->LastClicks[0].OD.lock(), middle);
    middle->Destroy();
    PlayText("next");
    // The fixture owns the structure too, so its pointer has to go before the weak pointer in the
    // history can expire. A null result shows that the history does not keep the structure alive.
    middle.reset();
    EXPECT_EQ(cursor->LastClicks[0].OD.lock(), nullptr);
}

// The edit text differs from the label's own, so leaving the editor has something to commit.
// Clearing FromAutoLabeling is the sign of that commit, and the step given to SET_ReturnTO is
// where the interface must land. The structure selected beforehand shows that the same double
// click does not also deselect.
TEST_F(PointerClick, TwoClicksOnEmptySpaceWhileALabelIsEditedCommitItAndKeepTheSelection) {
    left->AdH.Select();
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    label->texto.SetAllMsg("Talus");
    label->FromAutoLabeling = "l123";
    Stage().LABELs.selectedLabel = label;
    modal->last_TEXT = "#ENTalEN#";
    modal->SET_ReturnTO(nullptr, KES::GUI_lib::GUIStep::dissection);
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::EditingLabel);
    Play("double_click_empty.txt", 1);
    EXPECT_EQ(Count("Doble Click"), 1);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::dissection);
    EXPECT_EQ(label->FromAutoLabeling, "") << "the changed text was committed";
    EXPECT_EQ(Stage().GOs.InPlay.n_selected, 1) << "the commit replaces the deselection";
    EXPECT_EQ(stater->Requested, 1);
}
