/*
 * Checks how the length of a press separates a click, a long press and nothing, and what a long
 * press opens. Scripts hold the button for a given time, or the tests overwrite the measured time
 * to hit exact limits. A long press opens the central menu, with panel 0 at a structure and 60 on
 * empty space, unless the interface, the step or a scene with animation keys changes that.
 * LastClickedOD tells whether the release counted as a click.
 */
#include "PointerScene.h"

#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/GuiTextTable.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace atlas::test;
using KES::AA_lib::mouseStep;

using PointerLongPress = PointerScene;

TEST_F(PointerLongPress, AHoldOnAStructureOpensPanelZeroCentredOnTheStructure) {
    Play("hold_1s_structure.txt", 2);
    EXPECT_EQ(tools->CentralMenu, 0);
    ASSERT_TRUE(tools->CentralHitPoint);
    ASSERT_FALSE(tools->CentralHitPoint->NULL_hit);
    EXPECT_EQ(tools->CentralHitPoint->objDat(), middle);
    EXPECT_TRUE(bar->CentralMenuOpen()) << "the central window is open with the tool panels";
    // The centre comes from the structure and not from the pointer, hence the margin of 5 pixels;
    // on empty space the pointer position is taken exactly.
    EXPECT_NEAR(bar->CentralFX_center.x, 960.0f, 5.0f);
    EXPECT_NEAR(bar->CentralFX_center.y, 540.0f, 5.0f);
    EXPECT_TRUE(middle->AdH.flashing);
    EXPECT_EQ(Count("ShowCentralMenu"), 0) << "opening at a structure writes no log line";
    EXPECT_EQ(cursor->LastClickedOD.lock(), nullptr) << "a long press is no click";
}

TEST_F(PointerLongPress, AHoldOnEmptySpaceOpensPanelSixtyAtThePointer) {
    Play("hold_1s_empty.txt", 1);
    EXPECT_EQ(tools->CentralMenu, 60);
    EXPECT_TRUE(bar->CentralMenuOpen());
    EXPECT_EQ(bar->CentralFX_center, glm::vec2(1500, 900));
    EXPECT_EQ(Count("ShowCentralMenu 60 (1500.000000, 900.000000)"), 1);
}

// No hold is needed: the right button gives the same panel and flash as holding the left one.
TEST_F(PointerLongPress, ARightClickOnAStructureActsAsALongPress) {
    Play("right_click_structure.txt", 1);
    EXPECT_TRUE(bar->CentralMenuOpen());
    EXPECT_EQ(tools->CentralMenu, 0);
    EXPECT_TRUE(middle->AdH.flashing);
}

TEST_F(PointerLongPress, AHoldOfSixSecondsOrMoreDoesNothing) {
    float longest = 0;
    // The maximum is kept over all frames to prove that the press really lasted six seconds,
    // whatever the counter holds after the release.
    Play("hold_6s.txt", 1, [&](int) { longest = std::max(longest, KES::GV::get().MOUSE.LeftTimePressed); });
    EXPECT_GE(longest, 6.0f);
    EXPECT_FALSE(bar->CentralMenuOpen());
    EXPECT_EQ(cursor->LastClickedOD.lock(), nullptr);
}

// Both places are tried because empty space normally writes a log line, while a structure would
// open the menu without one.
TEST_F(PointerLongPress, TheLiteInterfaceOpensNoMenuAndLogsNothing) {
    controller->INTERFAZLITE = true;
    Play("hold_1s_empty.txt", 1);
    Play("hold_1s_structure.txt", 1);
    EXPECT_FALSE(bar->CentralMenuOpen());
    EXPECT_EQ(Count("ShowCentralMenu"), 0);
}

TEST_F(PointerLongPress, InThePuzzleStepTwoClicksOnNothingOrAHoldOpenThePuzzleBrowser) {
    for (const char* fixture : {"double_click_empty.txt", "hold_1s_empty.txt"}) {
        SCOPED_TRACE(fixture);
        TearDown();
        SetUp();
        // The scene's panel table is the fixture's.
        auto* browser = bar->sceneObject().addComponent<GUI_BROWSER>().get();
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::puzzle);
        Play(fixture, 1);
        EXPECT_EQ(bar->Get_ExtensionIF(), &extension->IF_EXT_BROWSER);
        EXPECT_EQ(browser->interfaz, GUI_BROWSER::Interfaz::puzzle);
        EXPECT_FALSE(bar->CentralMenuOpen());
    }
}

TEST_F(PointerLongPress, ThePressTimeDecidesBetweenClickLongPressAndNothing) {
    struct Case {
        float seconds;
        bool click, menu;
    } cases[] = {
        {0.59f, true, false}, {0.6f, false, false}, {0.61f, false, true},
        {5.99f, false, true}, {6.0f, false, false}, {6.01f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        TearDown();
        SetUp();
        // Overwriting the time after every held frame discards what the frames added, so the
        // release sees exactly c.seconds and the limits can be tested without rounding from summed
        // steps.
        Play("press_timed.txt", 1, [&](int) {
            // Until the release, which adds no time.
            if (KES::GV::get().MOUSE.Pressed) KES::GV::get().MOUSE.LeftTimePressed = c.seconds;
        });
        EXPECT_EQ(cursor->LastClickedOD.lock() == middle, c.click);
        EXPECT_EQ(static_cast<bool>(bar->CentralMenuOpen()), c.menu);
    }
}

// The three plays share one scene on purpose, because EditingAnimationAlert_done carries over: the
// click leaves it unset, the first hold sets it and is spent on the warning, and the second hold
// finds it set and opens the menu.
TEST_F(PointerLongPress, InASceneWithKeysTheFirstLongPressOnAStructureOnlyWarnsAndShowsWhatIsHidden) {
    KES::TRANS_lib::FillGuiTextPlaceholders();
    KES::GV::get().STAGEs.main.TIMELINE.KeyCount = 2;
    // Hidden beforehand, so that its return shows the effect of the warning.
    left->AdT.active = true;
    left->AdT.Set_visibility(false);
    Play("click_middle.txt", 1);
    EXPECT_EQ(cursor->LastClickedOD.lock(), middle) << "a short click acts normally";
    EXPECT_FALSE(timeline->EditingAnimationAlert_done);

    Play("hold_1s_structure.txt", 1);
    EXPECT_TRUE(timeline->EditingAnimationAlert_done);
    EXPECT_FALSE(bar->CentralMenuOpen()) << "the first long press only warns";
    EXPECT_TRUE(left->AdT.Get_visibility()) << "and shows the structures the timeline hid";
    ASSERT_TRUE(flash->CurrentMsg);
    EXPECT_EQ(flash->CurrentMsg->duration, 20.0f);
    EXPECT_EQ(flash->CurrentMsg->flashtype, flashtype::warning);

    Play("hold_1s_structure.txt", 1);
    EXPECT_TRUE(bar->CentralMenuOpen()) << "later long presses act";
    EXPECT_EQ(tools->CentralMenu, 0);
}
