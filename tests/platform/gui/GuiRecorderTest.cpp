// The recorder: each control of a pass with its window, caption, style and where the groups,
// scroll views, windows and the GUI matrix put it.
#include "GuiHarness.h"
#include "TestPanel.h"

#include "platform/gui/Gui.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Gui;
using platform::GuiControlKind;
using platform::GuiRect;

namespace atlas::test {
namespace {

// Rotates the offset from the pivot and adds the pivot back. With y running down the screen,
// positive degrees turn clockwise. Example: {120, 400} about {180, 418} by -15 has the offset
// (-60, -18), which turns into about (-62.6, -1.9), so the point lands near (117.4, 416.1).
glm::vec2 turned(glm::vec2 p, glm::vec2 pivot, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 d = p - pivot;
    return pivot + glm::vec2(std::cos(r) * d.x - std::sin(r) * d.y, std::sin(r) * d.x + std::cos(r) * d.y);
}

// The corners pass through float sines and cosines, so they are compared within a thousandth, not
// exactly.
void expectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(GuiRecorder, EachControlOfTheTestPassIsWhereItsWindowAndScrollViewPutIt) {
    GuiHarness h;
    TestPanel panel;
    // Two rows of 22 each, so row 2 starts exactly at the top edge of the view.
    panel.scroll = {0.0f, 44.0f};
    h.frame([&] { panel.draw(); });
    struct Case {
        GuiControlKind kind;
        const char* caption;
        int window;
        GuiRect screen;
    };
    // Expected places are the window's corner plus the control's own rectangle: Apply at (100,
    // 100) in the window at (20, 40) gives (120, 140), and the front button at (20, 40) in the
    // window at (200, 250) gives (220, 290).
    const Case cases[] = {
        {GuiControlKind::Label, "Atlas GUI", platform::kNoWindow, {10, 8, 300, 26}},
        {GuiControlKind::Button, "Apply", 101, {120, 140, 90, 28}},
        {GuiControlKind::Toggle, "HD", 101, {30, 140, 80, 28}},
        {GuiControlKind::TextField, "Atlas", 101, {110, 70, 200, 24}},
        // Row 2 starts at 44 in the content, scrolled by 44: the top of the view (30 + 40).
        {GuiControlKind::Button, "Row 2", 102, {350, 70, 240, 20}},
        {GuiControlKind::Button, "Front button", 103, {220, 290, 160, 30}},
    };
    for (const Case& c : cases) {
        const platform::GuiRecord* r = h.find(c.kind, c.caption);
        ASSERT_NE(r, nullptr) << c.caption;
        EXPECT_EQ(r->windowId, c.window) << c.caption;
        EXPECT_EQ(r->screen, c.screen) << c.caption;
        // The matrix is unchanged while these controls are drawn, so the place before the matrix
        // and the place on the screen are the same.
        EXPECT_EQ(r->placed, c.screen) << c.caption;
    }
    // rect keeps the caller's coordinates inside the scrolled content: y is 2 * 22 = 44 and the
    // height is 22 - 2 = 20. Neither the scroll nor the window shifts it.
    EXPECT_EQ(h.find(GuiControlKind::Button, "Row 2")->rect, (GuiRect{0, 44, 240, 20}));
    EXPECT_EQ(h.find(GuiControlKind::Button, "Row 2")->style, "w_ext_menuitem");
    // The order lists the front window first. draw() brings 101, 102 and 103 forward in turn, so
    // the last one raised leads.
    EXPECT_EQ(h.last().windowOrder, (std::vector<int>{103, 102, 101}));
    EXPECT_EQ(h.find(GuiControlKind::Box, "A box with an icon")->image, "gui_info");
}

TEST(GuiRecorder, TheRotatedButtonIsRecordedTurnedAboutItsPivot) {
    GuiHarness h;
    TestPanel panel;
    h.frame([&] { panel.draw(); });
    const platform::GuiRecord* r = h.find(GuiControlKind::Button, "Rotated");
    ASSERT_NE(r, nullptr);
    // placed is the rectangle before the matrix, so it stays upright. The turn shows only in
    // rotation and corners.
    EXPECT_EQ(r->placed, (GuiRect{120, 400, 120, 36}));
    EXPECT_NEAR(r->rotation, -15.0f, 1e-3f);
    // The pivot is the middle of the button: 120 + 120 / 2 and 400 + 36 / 2.
    const glm::vec2 pivot{180, 418};
    // Corner 0 is the top left and corner 2 the one diagonally opposite, at (120 + 120, 400 + 36)
    // before the turn.
    expectNear(r->corners[0], turned({120, 400}, pivot, -15.0f));
    expectNear(r->corners[2], turned({240, 436}, pivot, -15.0f));
    // Controls after the matrix was set back are not turned.
    const auto& all = h.last().controls;
    // draw() ends by setting the saved matrix again. That call is recorded too, as the last entry,
    // and its rotation of 0 shows that the turn was undone.
    EXPECT_EQ(all.back().kind, GuiControlKind::MatrixChange);
    EXPECT_FLOAT_EQ(all.back().rotation, 0.0f);
}

TEST(GuiRecorder, ScalingMatrixAndGroupsMapRectanglesToTheScreen) {
    GuiHarness h;
    h.frame([] {
        Gui::setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.5f, 1.0f)));
        Gui::beginGroup({100, 50, 200, 100});
        Gui::setColor({1, 1, 1, 0.5f});
        Gui::setEnabled(false);
        Gui::button({10, 20, 30, 40}, "Inside");
        Gui::endGroup();
    });
    const platform::GuiRecord* r = h.find(GuiControlKind::Button, "Inside");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rect, (GuiRect{10, 20, 30, 40}));
    // Only the group's corner is added here: (100 + 10, 50 + 20), with the size unchanged.
    EXPECT_EQ(r->placed, (GuiRect{110, 70, 30, 40}));
    // The matrix scales the placed rectangle by 2 and 1.5: 110 * 2 = 220, 70 * 1.5 = 105, and the
    // size 30 by 40 becomes 60 by 60.
    EXPECT_EQ(r->screen, (GuiRect{220, 105, 60, 60}));
    // The clip is the group's own rectangle put through the same matrix, so it can be compared
    // directly with screen.
    EXPECT_EQ(r->clip, (GuiRect{200, 75, 400, 150}));
    EXPECT_FLOAT_EQ(r->tint.a, 0.5f);
    EXPECT_FALSE(r->enabled);
}

TEST(GuiRecorder, InvisibleButtonsAreRecordedAndClickable) {
    GuiHarness h;
    int clicks = 0;
    auto draw = [&] {
        if (Gui::button({0, 0, 640, 100}, "", Gui::style("b_transparent"))) ++clicks;
    };
    h.frame(draw);
    // The button covers y 0 to 100 from the top in GUI coordinates, yet y 450 hits it: the
    // script's pointer counts y from the bottom edge.
    h.play("click 320 450", draw);
    EXPECT_EQ(clicks, 1);
    const platform::GuiRecord* r = h.find(GuiControlKind::Button, "");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->style, "b_transparent");
}

} // namespace
} // namespace atlas::test

namespace atlas::test {
namespace {

// A picture button has no caption: a script names it by its picture, unless a caption matches.
TEST(GuiRecorder, APictureButtonIsClickedByItsPictureNameWhenNoCaptionMatches) {
    // The name "gui_plus" fits two buttons, one by its caption and one by its picture. The third
    // button's result is dropped on purpose: if the click went to it, captioned would stay 0 and
    // the test would fail.
    GuiHarness h;
    int picture = 0, captioned = 0;
    auto draw = [&] {
        if (Gui::button({0, 0, 40, 40}, platform::GuiContent(Gui::icon("gui_trash")))) ++picture;
        if (Gui::button({100, 0, 80, 40}, "gui_plus")) ++captioned;
        (void)Gui::button({200, 0, 40, 40}, platform::GuiContent(Gui::icon("gui_plus")));
    };
    h.frame(draw);
    h.play("click \"gui_trash\"", draw);
    h.play("click \"gui_plus\"", draw);
    EXPECT_EQ(picture, 1);
    EXPECT_EQ(captioned, 1);
    h.frame(draw);
    // Without a matching caption the lookup goes on to the picture names, so the record is checked
    // by its image.
    const platform::GuiRecord* r = h.gui().recorder().findClickable("gui_trash");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->image, "gui_trash");
}

} // namespace
} // namespace atlas::test
