// Behaviour of single controls and of the GUI state the system reads: enabled flag, repeat
// buttons, tooltips, control names and focus, the focused editor, passwords, scroll views,
// groups and textures.
#include "GuiHarness.h"

#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextEditState.h"

#include <gtest/gtest.h>

using platform::Gui;
using platform::GuiControlKind;
using platform::GuiRect;

namespace atlas::test {
namespace {

// Script coordinates of a top-left screen point on a 640 x 480 screen.
std::string at(float x, float y) {
    // Script y runs upwards from the bottom, so (60, 25) becomes y 455. The 480 is fixed here, so
    // this fits only a harness of the default height.
    return std::to_string(x) + " " + std::to_string(480.0f - y);
}

TEST(GuiControls, DisabledControlsAreDrawnButInert) {
    GuiHarness h;
    int clicks = 0;
    bool toggled = false;
    auto draw = [&] {
        Gui::setEnabled(false);
        if (Gui::button({10, 10, 100, 30}, "Off")) ++clicks;
        toggled = Gui::toggle({10, 50, 100, 30}, toggled, "T");
        Gui::setEnabled(true);
    };
    h.frame(draw);
    // Both points are the centres of their controls, so only the disabled flag can keep the clicks
    // from counting.
    h.play("click " + at(60, 25) + "\nclick " + at(60, 65), draw);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(toggled);
    EXPECT_FALSE(h.find(GuiControlKind::Button, "Off")->enabled);
    EXPECT_FLOAT_EQ(h.find(GuiControlKind::Button, "Off")->tint.a, 1.0f);
}

TEST(GuiControls, RepeatButtonFiresInEveryPassWhileHeldOverIt) {
    GuiHarness h;
    int fired = 0;
    auto draw = [&] {
        if (Gui::repeatButton({10, 10, 100, 30}, "Hold")) ++fired;
    };
    h.frame(draw);
    // (50, 20) lies inside the button and (300, 300) outside it. The release comes a frame after
    // the move, so it is the pointer's position, not the release, that stops the firing.
    h.play("move " + at(50, 20) + "\npress\nwait 3\nmove " + at(300, 300) + "\nnext\nrelease", draw);
    EXPECT_EQ(fired, 4); // the press and three held frames; not once the pointer left
}

TEST(GuiControls, TooltipIsThatOfTheContentUnderThePointer) {
    GuiHarness h;
    std::string seenAfterFirst, seenAtEnd;
    auto draw = [&] {
        Gui::button({10, 10, 100, 30}, platform::GuiContent::withTooltip("Pick", "TX"));
        // Read in the middle of the pass as well as at its end. Both strings are overwritten in
        // each pass, so the checks see the values of the last one.
        seenAfterFirst = Gui::tooltip();
        Gui::label({10, 50, 100, 30}, platform::GuiContent::withTooltip("Other", " CB"));
        seenAtEnd = Gui::tooltip();
    };
    h.play("move " + at(20, 20), draw);
    EXPECT_EQ(seenAfterFirst, "TX");
    EXPECT_EQ(seenAtEnd, "TX");
    EXPECT_EQ(h.last().tooltip, "TX");
    h.play("move " + at(20, 60), draw);
    // Empty at this point shows that the "TX" of earlier passes is not carried over; the tooltip
    // is found anew in each pass.
    EXPECT_EQ(seenAfterFirst, "");
    EXPECT_EQ(seenAtEnd, " CB");
}

TEST(GuiControls, NamedControlsTakeFocusByNameAndAnUnusedWindowDropsIt) {
    GuiHarness h;
    std::string text = "hello";
    auto draw = [&] {
        Gui::window(16, {0, 0, 300, 200}, [&](int) {
            Gui::setNextControlName("LabelTexto");
            text = Gui::textArea({10, 30, 280, 100}, text);
        });
    };
    h.frame(draw);
    // Asked for between passes; the next pass, which draws a control under that name, is the one
    // that gives it the focus.
    Gui::focusControl("LabelTexto");
    h.frame(draw);
    EXPECT_EQ(Gui::nameOfFocusedControl(), "LabelTexto");
    EXPECT_EQ(h.last().focusedControlName, "LabelTexto");
    ASSERT_NE(Gui::focusedTextEditor(), nullptr);
    // The draw function has no window 100, so the focus goes to nothing drawn, and the name, the
    // control id and the editor must all be given up together.
    Gui::focusWindow(100);
    h.frame(draw);
    EXPECT_EQ(Gui::nameOfFocusedControl(), "");
    EXPECT_EQ(Gui::keyboardControl(), 0);
    EXPECT_EQ(Gui::focusedTextEditor(), nullptr);
}

TEST(GuiControls, ReplacingTheFocusedFieldsSelectionChangesWhatItReturns) {
    GuiHarness h;
    std::string text = "one two";
    auto draw = [&] { text = Gui::textField({10, 10, 300, 24}, text); };
    h.frame(draw);
    h.play("click " + at(20, 22) + "\nkeydown LeftCtrl\nkey A\nkeyup LeftCtrl", draw);
    platform::TextEditState* editor = Gui::focusedTextEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasSelection());
    // The edit is made between passes, straight on the editor; the field hands the new text to the
    // caller when it is next drawn.
    editor->replaceSelection(std::string_view("from the page"));
    h.frame(draw);
    EXPECT_EQ(text, "from the page");
    // A text the caller changes itself wins over the edited one.
    text = "reset";
    h.frame(draw);
    EXPECT_EQ(text, "reset");
    // The field keeps its focus, and the editor's own buffer has taken over the caller's text, not
    // just the returned value.
    EXPECT_EQ(Gui::focusedTextEditor()->utf8(), "reset");
}

TEST(GuiControls, PasswordFieldShowsOnlyTheMaskAndKeepsItsLimit) {
    GuiHarness h;
    std::string password;
    auto draw = [&] { password = Gui::passwordField({10, 10, 300, 24}, password, U'*', 6); };
    h.frame(draw);
    // Eight characters are typed against a limit of six, so the two exclamation marks are dropped.
    h.play("click " + at(20, 22) + "\ntext \"s3cret!!\"", draw);
    EXPECT_EQ(password, "s3cret");
    // The recorder is searched by the mask, one star for each of the six characters kept.
    const platform::GuiRecord* r = h.find(GuiControlKind::PasswordField, "******");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, "******");
    // Copying a password gives nothing to paste.
    h.play("keydown LeftCtrl\nkey A\nkey C\nkeyup LeftCtrl\nkey Delete\nkeydown LeftCtrl\nkey V", draw);
    // Delete has emptied the field before the paste, so a copy that had reached the clipboard
    // would bring "s3cret" back here.
    EXPECT_EQ(password, "");
}

TEST(GuiControls, SliderHoldsThePointerWhileDragged) {
    GuiHarness h;
    float value = 0.0f;
    int heldBy = 0;
    auto draw = [&] {
        value = Gui::horizontalSlider({10, 10, 212, 20}, value, 0.0f, 1.0f);
        // Remembers the last control that held the pointer, to compare with the holder once the
        // script has ended.
        if (Gui::hotControl() != 0) heldBy = Gui::hotControl();
    };
    h.frame(draw);
    // The thumb is 12 wide, which leaves 212 - 12 = 200 units of travel. Its centre starts at 10 +
    // 6 = 16, and a drag of 100 to x 116 gives 100 / 200 = 0.5.
    h.play("move " + at(16, 20) + "\npress\nnext\nmove " + at(116, 20), draw);
    EXPECT_NE(heldBy, 0);
    EXPECT_EQ(h.gui().hotControl(), heldBy);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    h.play("release", draw);
    EXPECT_EQ(h.gui().hotControl(), 0);
}

TEST(GuiControls, ScrollViewClampsItsPositionToTheContent) {
    GuiHarness h;
    struct Case {
        glm::vec2 given;
        GuiRect view;
        glm::vec2 expected;
    };
    // The viewport is 100 by 100 throughout. The last case gives NaN for x, which must become 0
    // while the valid y of 10 is kept.
    const Case cases[] = {
        {{0, 500}, {0, 0, 80, 300}, {0, 300 - 100}}, // vertical bar: 100 high viewport
        {{-20, -5}, {0, 0, 80, 300}, {0, 0}},
        {{50, 50}, {0, 0, 50, 50}, {0, 0}}, // content fits: nothing to scroll
        {{std::nanf(""), 10}, {0, 0, 300, 300}, {0, 10}},
    };
    for (const Case& c : cases) {
        // Starts at -1, a value no case expects, so a result that was never assigned fails the
        // checks.
        glm::vec2 result{-1.0f};
        h.frame([&] {
            result = Gui::beginScrollView({0, 0, 100, 100}, c.given, c.view);
            Gui::endScrollView();
        });
        EXPECT_FLOAT_EQ(result.x, c.expected.x);
        EXPECT_FLOAT_EQ(result.y, c.expected.y);
    }
}

TEST(GuiControls, WheelTurnsTheInnermostScrollViewUnderThePointer) {
    GuiHarness h;
    glm::vec2 outer{0.0f}, inner{0.0f};
    auto draw = [&] {
        outer = Gui::beginScrollView({0, 0, 300, 300}, outer, {0, 0, 280, 1000});
        inner = Gui::beginScrollView({20, 20, 200, 100}, inner, {0, 0, 180, 500});
        Gui::endScrollView();
        Gui::endScrollView();
    };
    h.frame(draw);
    // (100, 60) lies in both views, and only the inner one may use the wheel. One step is 40
    // units, and a negative turn scrolls down.
    h.play("move " + at(100, 60) + "\nwheel -1", draw);
    EXPECT_FLOAT_EQ(inner.y, 40.0f);
    EXPECT_FLOAT_EQ(outer.y, 0.0f);
    // (100, 250) is below the inner view, which ends at y 120, so this step goes to the outer one.
    h.play("move " + at(100, 250) + "\nwheel -1", draw);
    EXPECT_FLOAT_EQ(outer.y, 40.0f);
    EXPECT_FLOAT_EQ(inner.y, 40.0f);
}

TEST(GuiControls, GroupsClipClicksToTheirRectangle) {
    GuiHarness h;
    int clicks = 0;
    auto draw = [&] {
        Gui::beginGroup({100, 100, 50, 50});
        if (Gui::button({10, 10, 100, 20}, "Wide")) ++clicks;
        Gui::endGroup();
    };
    h.frame(draw);
    // The button covers x 110 to 210 on the screen, but the group ends at x 150, so x 170 hits
    // only the clipped part and x 130 the visible one.
    h.play("click " + at(170, 120), draw); // on the button, outside the group
    EXPECT_EQ(clicks, 0);
    h.play("click " + at(130, 120), draw);
    EXPECT_EQ(clicks, 1);
}

TEST(GuiControls, TexturesAreStretchedFittedOrCropped) {
    GuiHarness h;
    platform::Texture wide(200, 100);
    wide.name = "wide";
    struct Case {
        platform::ScaleMode mode;
        GuiRect drawn;
        GuiRect uv;
    };
    // A 200 x 100 picture in a 100 x 100 square. Fitted, it shrinks to 100 x 50 and is centred 25
    // down. Cropped, it keeps its full height and shows the middle half of its width, so u starts
    // at 0.25 and spans 0.5.
    const Case cases[] = {
        {platform::ScaleMode::StretchToFill, {0, 0, 100, 100}, {0, 0, 1, 1}},
        {platform::ScaleMode::ScaleToFit, {0, 25, 100, 50}, {0, 0, 1, 1}},
        {platform::ScaleMode::ScaleAndCrop, {0, 0, 100, 100}, {0.25f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        h.frame([&] { Gui::drawTexture({0, 0, 100, 100}, &wide, c.mode); });
        const platform::GuiRecord* r = h.find(GuiControlKind::Texture, "");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->image, "wide");
        EXPECT_EQ(r->imageRect, c.drawn);
        EXPECT_EQ(r->imageUv, c.uv);
    }
}

TEST(GuiControls, ACollapsedMatrixShowsNothingThatCanBeClicked) {
    GuiHarness h;
    int clicks = 0;
    auto draw = [&] {
        // An all-zero matrix has no inverse, so no pointer position can be mapped back into the
        // button, although its rectangle would otherwise fill the screen.
        Gui::setMatrix(glm::mat4(0.0f));
        if (Gui::button({0, 0, 640, 480}, "Everywhere")) ++clicks;
    };
    h.frame(draw);
    h.play("click 320 240", draw);
    EXPECT_EQ(clicks, 0);
}

// No frame is run here, so each call happens with no pass open: buttons report no click, and
// fields and sliders hand back the value they were given.
TEST(GuiControls, CallsOutsideAPassChangeNothing) {
    GuiHarness h;
    EXPECT_FALSE(Gui::button({0, 0, 10, 10}, "x"));
    EXPECT_EQ(Gui::textField({0, 0, 10, 10}, "keep"), "keep");
    EXPECT_FLOAT_EQ(Gui::horizontalSlider({0, 0, 10, 10}, 0.3f, 0.0f, 1.0f), 0.3f);
    // Has no result to check; the test passes if the call simply returns.
    Gui::endGroup();
}

TEST(GuiControls, UnbalancedEndsAreIgnoredWithAnError) {
    GuiHarness h;
    platform::LogCapture log;
    int clicks = 0;
    auto draw = [&] {
        Gui::endScrollView();
        Gui::beginGroup({100, 100, 100, 100});
        Gui::endScrollView(); // closes nothing: the group stays open
        if (Gui::button({0, 0, 50, 50}, "In")) ++clicks;
        Gui::endGroup();
    };
    h.frame(draw);
    // The button asked for (0, 0) and landed at (100, 100), which proves that the stray end did
    // not close the group.
    EXPECT_EQ(h.find(GuiControlKind::Button, "In")->placed, (GuiRect{100, 100, 50, 50}));
    // One pass with two stray ends, one before the group and one inside it, gives exactly two
    // errors.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "GUI: ScrollViewEnd without its begin (ignored)"), 2);
}

} // namespace
} // namespace atlas::test
