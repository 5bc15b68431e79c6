/*
 * Plays scripted key input through the pointer scene and looks at what the commands leave behind
 * in the global stage, the tools, the toolbar and the structures. Input comes from named script
 * files or from text written in the test, and an optional callback samples state while the script
 * runs, which is how effects that are gone again by the end are caught. Two helper types add a
 * focused text field and a recorder of language changes, used to show that typing suppresses
 * commands.
 */
#include "PointerScene.h"

#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV.h"
#include "core/TransHelper.h"
#include "interaction/AA_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Random.h"
#include "platform/gui/Gui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace atlas::test;
using KES::AA_lib::mouseTool;

namespace {

KES::ATLAS_Stage& Stage() {
    return KES::GV::get().STAGEs.main;
}

// Draws a caption field with the keyboard focus in every GUI pass.
struct FocusedField : platform::Component {
    std::string text;
    // The name has to be set before the field is drawn, because focusControl then finds the field
    // by it. Repeating this in each pass keeps the focus there while a script runs.
    void onGui() override {
        platform::Gui::setNextControlName("caption");
        text = platform::Gui::textField({400, 20, 300, 30}, text);
        platform::Gui::focusControl("caption");
    }
};

} // namespace

using KeyboardCommands = PointerScene;

TEST_F(KeyboardCommands, KeysOneAndThreeHeldOpenPanelThirtyAtTheStructure) {
    Play("keys_1_3.txt");
    EXPECT_EQ(tools->CentralMenu, 30);
    // Checked through the hit's own marker before objDat() is compared, so a key press that found
    // nothing stops the test here.
    ASSERT_FALSE(tools->CentralHitPoint->NULL_hit);
    EXPECT_EQ(tools->CentralHitPoint->objDat(), middle);
    EXPECT_TRUE(bar->CentralMenuOpen());
    EXPECT_NEAR(bar->CentralFX_center.x, 960.0f, 5.0f);
}

// The script runs long enough for three steps and a wrap from the last label to the first. The
// callback notes a label when it differs from the one noted before, so chosen holds the order of
// the changes, not their frames.
TEST_F(KeyboardCommands, F7HeldCyclesTheSelectedLabelEveryTwentyFrames) {
    auto list = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
    for (int i = 0; i < 3; ++i) {
        auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
        label->SetID("L" + std::to_string(i));
        list->Anadir_Label(label);
    }
    ASSERT_EQ(list->count, 3);
    Stage().LABELs.selectedLL = list;
    std::vector<int> chosen;
    Play("key_f7_held.txt", 0, [&](int) {
        for (int i = 0; i < 3; ++i)
            if (Stage().LABELs.selectedLabel == list->Labels[static_cast<std::size_t>(i)] &&
                (chosen.empty() || chosen.back() != i))
                chosen.push_back(i);
    });
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2, 0}));
}

// T held for 80 frames moves the translation editor's language.
class KeyboardLanguage : public PointerScene {
  protected:
    // The frames on which the language moved.
    std::vector<int64_t> LanguageSteps() {
        // The editor must already be on the cursor's object when this runs; the tests add it
        // first, since its language is read straight away.
        auto* editor = cursor->sceneObject().getComponent<GUI_TRANSEDITOR>().get();
        std::vector<int64_t> steps;
        auto lang = editor->Lang;
        PlayText("keydown T\nwait 80\nkeyup T\nnext\n", 0, [&](int) {
            if (editor->Lang == lang) return;
            lang = editor->Lang;
            // The global frame number, not the frame within the script, so that steps can be
            // tested against multiples of ten.
            steps.push_back(platform::FrameClock::frameCount());
        });
        return steps;
    }
};

TEST_F(KeyboardLanguage, THeldMovesTheEditingLanguageEveryTenthFrame) {
    cursor->sceneObject().addComponent<GUI_TRANSEDITOR>();
    const auto steps = LanguageSteps();
    // Any 80 frames in a row contain eight multiples of ten; asking for seven leaves room for one
    // lost at an end of the hold.
    ASSERT_GE(steps.size(), 7u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The repeat is tied to the global frame count, not to the moment T went down. The second
        // check, on the gap, shows that no multiple of ten in between was skipped.
        EXPECT_EQ(steps[i] % 10, 0) << i;
        if (i > 0) {
            EXPECT_EQ(steps[i] - steps[i - 1], 10) << i;
        }
    }
}

TEST_F(KeyboardLanguage, THeldWhileTypingInAFieldLeavesTheEditingLanguage) {
    cursor->sceneObject().addComponent<GUI_TRANSEDITOR>();
    cursor->sceneObject().addComponent<FocusedField>();
    EXPECT_TRUE(LanguageSteps().empty());
}

TEST_F(KeyboardCommands, F7WithAnEmptyListChoosesNothing) {
    Stage().LABELs.selectedLL = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
    // This label is not in the list, so it can only still be selected afterwards if the command
    // left the selection alone.
    auto kept = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    Stage().LABELs.selectedLabel = kept;
    Play("key_f7_held.txt");
    EXPECT_EQ(Stage().LABELs.selectedLabel, kept);
}

TEST_F(KeyboardCommands, BackspaceHeldDeletesTheSelectedStructuresWithOneUndoSnapshotAtTheRelease) {
    left->AdH.Select();
    right->AdH.Select();
    bool asked = false;
    // The flag is up during the hold and down again after the release, so it is latched here;
    // looking at it only at the end could not tell it was ever raised.
    Play("key_backspace_held.txt", 0, [&](int) { asked = asked || tools->AddStateOnRelease; });
    EXPECT_TRUE(asked);
    EXPECT_EQ(Stage().GOs.InPlay.n_counter, 1);
    // The survivor now sits in slot 0: the array is closed up after the deletions, not left with
    // holes.
    EXPECT_EQ(Stage().GOs.InPlay.objs[0], middle) << "the unselected structure stays";
    EXPECT_FALSE(tools->AddStateOnRelease);
    EXPECT_EQ(stater->Requested, 1);
}

TEST_F(KeyboardCommands, LettingGoOfShiftInAViewerDropsTheColourTool) {
    Stage().ACT.AA.MouseTool = mouseTool::coloreando;
    std::vector<mouseTool> tool;
    Play("key_shift_release.txt", 0, [&](int) { tool.push_back(Stage().ACT.AA.MouseTool); });
    EXPECT_EQ(tool[1], mouseTool::coloreando) << "while Shift is held";
    EXPECT_EQ(tool[2], mouseTool::nothing) << "the frame Shift goes up";
}

TEST_F(KeyboardCommands, TypingInAFocusedFieldRunsNoCommand) {
    cursor->sceneObject().addComponent<FocusedField>();
    left->AdH.Select();
    const glm::vec3 target = Stage().CAMARA.CameraTargetRealPos;
    Play("typing_in_field.txt", 1);
    EXPECT_EQ(Stage().GOs.InPlay.n_counter, 3) << "Backspace deletes nothing";
    EXPECT_EQ(Stage().CAMARA.CameraTargetRealPos, target) << "w does not pan";
    EXPECT_FALSE(tools->AddStateOnRelease);
}

// From red (1, 0, 0), a quarter of the way to white moves green from 0 to 0.25 and leaves red at
// 1, hence the bounds 0.2 and 0.3.
TEST_F(KeyboardCommands, F8LightensTheColouredStructuresOnly) {
    middle->AdH.Set_OverlayColor({1, 0, 0, 1});
    Play("key_f8.txt");
    const glm::vec4 c = middle->AdH.Get_OverlayColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_GT(c.g, 0.2f) << "a quarter of the way to white";
    EXPECT_LT(c.g, 0.3f);
    EXPECT_EQ(left->AdH.Get_OverlayColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "grey counts as no colour";
}

TEST_F(KeyboardCommands, F3TogglesTheStructuresOnTheDrawnSide) {
    Play("pointer_rest.txt");
    for (auto* od : {left.get(), middle.get(), right.get()})
        od->AdVSB.Calcular_Vertex_Spherical_Bounds();
    // Fixes the draw that picks the side, and is undone right after the call so later draws are
    // not tied to it. Despite its name, right is the structure with no points at x > 0 and so the
    // one selected.
    platform::Random::setFixedValue(0.2f); // below a half: the side without points at x > 0
    keyboard->RandomSideSelection();
    platform::Random::setFixedValue(std::nullopt);
    EXPECT_FALSE(left->AdH._selected);
    EXPECT_FALSE(middle->AdH._selected) << "it reaches x > 0";
    EXPECT_TRUE(right->AdH._selected);
}

TEST_F(KeyboardCommands, F4TakesTheOnLoadMessageFromTheSelectedBrowserItemOnly) {
    auto* browser = cursor->sceneObject().addComponent<GUI_BROWSER>().get();
    const std::string before = Stage().onloadmsg.msg.fullmsg;
    Play("key_f4.txt");
    EXPECT_EQ(Stage().onloadmsg.msg.fullmsg, before) << "no item is selected";

    // selectedItem exists even when nothing is chosen; giving it an id and texts is what makes it
    // count as selected.
    browser->selectedItem->id = "item";
    browser->selectedItem->title = std::make_shared<KES::TRANS_lib::TransHelper>(
        std::optional<std::string>("#ES Corazon ES##EN Heart EN#"));
    browser->selectedItem->desc = std::make_shared<KES::TRANS_lib::TransHelper>(
        std::optional<std::string>("#ESLinea\n   dosES##ENLine\n twoEN#"));
    Play("key_f4.txt");
    // Title and description are joined per language with an empty line between them, and blanks
    // around the title and at line starts are dropped: " Heart " and "Line, newline, space, two"
    // become Heart, an empty line, Line, two.
    EXPECT_NE(Stage().onloadmsg.msg.fullmsg.find("#ENHeart\n\nLine\ntwoEN#"), std::string::npos)
        << Stage().onloadmsg.msg.fullmsg;
    EXPECT_NE(Stage().onloadmsg.msg.fullmsg.find("#ESCorazon\n\nLinea\ndosES#"), std::string::npos);
    // The description is emptied by the command, so a second F4 would not find the same text
    // there.
    EXPECT_EQ(browser->selectedItem->desc->fullmsg, "");
}

TEST_F(KeyboardCommands, HomeTogglesTheLeftToolbar) {
    // Compared with the starting state, so the test does not depend on whether the toolbar begins
    // open.
    const bool expanded = bar->LeftBar.expanded;
    Play("key_home.txt");
    EXPECT_NE(bar->LeftBar.expanded, expanded);
    Play("key_home.txt");
    EXPECT_EQ(bar->LeftBar.expanded, expanded);
}
