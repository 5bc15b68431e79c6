// Scripted input on the shared test pass: what a person clicking, typing, dragging and
// scrolling would get.
#include "GuiHarness.h"
#include "TestPanel.h"

#include "platform/gui/Gui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::GuiControlKind;

namespace atlas::test {
namespace {

class GuiInteraction : public ::testing::Test {
  protected:
    void SetUp() override { h.frame(draw); }

    // Script coordinates of the centre of a recorded control.
    std::string at(GuiControlKind kind, const std::string& caption, glm::vec2 offset = {0.0f, 0.0f}) const {
        const platform::GuiRecord* r = h.find(kind, caption);
        EXPECT_NE(r, nullptr) << caption;
        if (!r) return "0 0";
        const glm::vec2 p = h.pointerAt(r->screen.center() + offset);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }

    GuiHarness h;
    TestPanel panel;
    std::function<void()> draw = [this] { panel.draw(); };
};

TEST_F(GuiInteraction, ClickByCaptionPressesThatButtonOnce) {
    h.play("click \"Apply\"", draw);
    EXPECT_EQ(panel.applyClicks, 1);
    h.play("click \"Apply\"\nclick \"Apply\"", draw);
    EXPECT_EQ(panel.applyClicks, 3);
    EXPECT_EQ(h.find(GuiControlKind::Label, "Clicks: 3")->windowId, 101);
}

TEST_F(GuiInteraction, PressOnOneControlAndReleaseOnAnotherClicksNeither) {
    const platform::GuiRecord* apply = h.find(GuiControlKind::Button, "Apply");
    const glm::vec2 from = h.pointerAt(apply->screen.center());
    h.play("move " + std::to_string(from.x) + " " + std::to_string(from.y) +
               "\npress\nnext\nmove 600 20\nrelease",
           draw);
    EXPECT_EQ(panel.applyClicks, 0);
    EXPECT_EQ(h.gui().hotControl(), 0);
}

TEST_F(GuiInteraction, TypingGoesToTheClickedTextField) {
    h.play(
        "click " + at(GuiControlKind::TextField, "Atlas") +
            "\nkeydown LeftCtrl\nkey A\nkeyup LeftCtrl\ntext \"Hello\"\nnext\nkey Backspace\ntext \" you\"",
        draw);
    EXPECT_EQ(panel.name, "Hell you");
    EXPECT_EQ(h.last().keyboardControl, h.find(GuiControlKind::TextField, "Hell you")->controlId);
    // A press elsewhere ends the editing: typing no longer reaches the field.
    h.play("click 600 470\ntext \"zzz\"", draw);
    EXPECT_EQ(panel.name, "Hell you");
    EXPECT_EQ(h.last().keyboardControl, 0);
}

TEST_F(GuiInteraction, TextFieldKeepsToItsLengthLimit) {
    panel.name.clear();
    h.frame(draw);
    h.play("click " + at(GuiControlKind::TextField, "") + "\ntext \"abcdefghijklmnopqrstuvwxyz0123\"", draw);
    EXPECT_EQ(panel.name, "abcdefghijklmnopqrstuvwx");
}

TEST_F(GuiInteraction, DraggingTheSliderThumbMovesTheValueWithThePointer) {
    // Track 280 wide at x 30 on the screen, thumb 12: 268 units of travel for 0..100.
    const float y = 480.0f - (40.0f + 70.0f + 10.0f);
    const float thumbCentre = 30.0f + 0.25f * 268.0f + 6.0f;
    h.play("drag " + std::to_string(thumbCentre) + " " + std::to_string(y) + " " +
               std::to_string(thumbCentre + 67.0f) + " " + std::to_string(y) + " 4",
           draw);
    EXPECT_NEAR(panel.slider, 50.0f, 1e-3f);
    // A press on the track jumps the thumb's centre there.
    h.play("click " + std::to_string(30.0f + 6.0f + 268.0f) + " " + std::to_string(y), draw);
    EXPECT_NEAR(panel.slider, 100.0f, 1e-3f);
}

TEST_F(GuiInteraction, WheelScrollsTheListUnderThePointerAndRowsStayClickable) {
    h.play("move 480 300\nwheel -3", draw);
    EXPECT_FLOAT_EQ(panel.scroll.y, 3.0f * 40.0f);
    // Row 10 is now at the top of the view; row 150 is scrolled out and cannot be clicked.
    h.play("click \"Row 10\"", draw);
    EXPECT_EQ(panel.lastRowClicked, 10);
    h.play("click \"Row 150\"", draw);
    EXPECT_EQ(panel.lastRowClicked, 10);
    // The wheel over another window leaves the list alone.
    h.play("move 100 300\nwheel -3", draw);
    EXPECT_FLOAT_EQ(panel.scroll.y, 120.0f);
}

TEST_F(GuiInteraction, TheFrontWindowTakesTheClickWhereWindowsOverlap) {
    // (250, 275) is on "Behind" in window 101 and inside window 103.
    const std::string point = std::to_string(250) + " " + std::to_string(480 - 275);
    panel.frontOrder = {101, 102, 103};
    h.frame(draw);
    h.play("click " + point, draw);
    EXPECT_EQ(panel.behindClicks, 0);
    EXPECT_EQ(h.last().windowOrder.front(), 103);

    panel.frontOrder = {103, 102, 101};
    h.frame(draw);
    h.play("click " + point, draw);
    EXPECT_EQ(panel.behindClicks, 1);
    EXPECT_EQ(h.last().windowOrder, (std::vector<int>{101, 102, 103}));
}

TEST_F(GuiInteraction, DraggingTheTopStripMovesTheWindow) {
    h.play("drag 170 435 210 405 5", draw);
    EXPECT_FLOAT_EQ(panel.controlsWindow.x, 60.0f);
    EXPECT_FLOAT_EQ(panel.controlsWindow.y, 70.0f);
    // The controls came along: "Apply" is now 40 right and 30 down.
    EXPECT_FLOAT_EQ(h.find(GuiControlKind::Button, "Apply")->screen.x, 20.0f + 40.0f + 100.0f);
}

TEST_F(GuiInteraction, ToggleFlipsAndSetsTheChangedFlag) {
    bool changed = false;
    auto drawAndWatch = [&] {
        panel.draw();
        changed = changed || platform::Gui::changed();
    };
    h.play("click \"HD\"", drawAndWatch);
    EXPECT_TRUE(panel.hd);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(h.find(GuiControlKind::Toggle, "HD")->pressed);
}

TEST_F(GuiInteraction, TheRotatedButtonTakesClicksInsideItsTurnedShapeOnly) {
    const platform::GuiRecord* r = h.find(GuiControlKind::Button, "Rotated");
    ASSERT_NE(r, nullptr);
    // The unturned rectangle's top-left corner lies outside the turned button.
    const glm::vec2 corner = h.pointerAt(glm::vec2(r->placed.x + 2.0f, r->placed.y + 2.0f));
    h.play("click " + std::to_string(corner.x) + " " + std::to_string(corner.y), draw);
    EXPECT_EQ(panel.rotatedClicks, 0);
    h.play("click \"Rotated\"", draw);
    EXPECT_EQ(panel.rotatedClicks, 1);
}

TEST_F(GuiInteraction, ACaptionOnlyALabelCarriesClicksTheCardUnderIt) {
    // A card: a captionless button with its caption as a label on top; a button captioned the
    // same elsewhere wins over the label.
    int cardClicks = 0, namesakeClicks = 0;
    bool namesake = false;
    const std::function<void()> card = [&] {
        if (platform::Gui::button({100, 100, 120, 120}, {})) ++cardClicks;
        platform::Gui::label({100, 100, 120, 20}, platform::GuiContent("Skull"));
        if (namesake && platform::Gui::button({400, 300, 80, 30}, platform::GuiContent("Skull")))
            ++namesakeClicks;
    };
    h.frame(card);
    h.play("click \"Skull\"", card);
    EXPECT_EQ(cardClicks, 1);
    namesake = true;
    h.frame(card);
    h.play("click \"Skull\"", card);
    EXPECT_EQ(cardClicks, 1);
    EXPECT_EQ(namesakeClicks, 1);
}

} // namespace
} // namespace atlas::test
