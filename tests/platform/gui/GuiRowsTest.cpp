// The rows helper of long lists: only the rows in sight are drawn, every control keeps the id it
// has when all rows are drawn, and a click on a row reaches it as before.
#include "GuiHarness.h"

#include "platform/gui/Gui.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using platform::Gui;
using platform::GuiControlKind;
using platform::GuiRect;

namespace atlas::test {
namespace {

constexpr int kRows = 200;

// A window with a scrolled list of two buttons a row and one button after the list.
void list(float scroll, bool clipped, int* clicked = nullptr) {
    Gui::window(7, {20, 20, 300, 300}, [&](int) {
        Gui::beginScrollView({0, 20, 300, 200}, {0, scroll}, {0, 0, 280, kRows * 30.0f});
        const auto row = [&](int i, const GuiRect& r) {
            if (Gui::button({r.x, r.y, 200, 25}, "Row " + std::to_string(i)) && clicked) *clicked = i;
            Gui::button({r.x + 210, r.y, 60, 25}, "x" + std::to_string(i));
        };
        if (clipped)
            Gui::rows({0, 0, 280, 30}, kRows, 2, row);
        else
            for (int i = 0; i < kRows; ++i)
                row(i, {0, i * 30.0f, 280, 30});
        Gui::endScrollView();
        Gui::button({0, 240, 100, 30}, "After");
    });
}

struct Drawn {
    std::map<std::string, int> ids; // buttons by caption
    std::set<std::string> inSight;  // those of them that show at least in part
};

Drawn drawList(float scroll, bool clipped) {
    GuiHarness h; // one at a time: the context made last is the one the calls use
    h.frame([&] { list(scroll, clipped); });
    Drawn out;
    for (const auto& r : h.last().controls) {
        if (r.kind != GuiControlKind::Button) continue;
        out.ids[r.caption] = r.controlId;
        if (r.screen.yMax() > r.clip.y && r.screen.y < r.clip.yMax()) out.inSight.insert(r.caption);
    }
    return out;
}

TEST(GuiRows, DrawsOnlyRowsInSightWithTheIdsOfDrawingThemAll) {
    for (float scroll : {0.0f, 1234.0f, kRows * 30.0f}) {
        const Drawn all = drawList(scroll, false), some = drawList(scroll, true);
        EXPECT_LT(some.ids.size(), 40u) << scroll;
        for (const auto& [caption, id] : some.ids) {
            ASSERT_TRUE(all.ids.count(caption)) << caption;
            EXPECT_EQ(all.ids.at(caption), id) << caption;
        }
        // Every row that shows in part is drawn: 200 px of 30 px rows, two buttons a row.
        EXPECT_GE(all.inSight.size(), 15u) << scroll;
        for (const auto& caption : all.inSight)
            EXPECT_TRUE(some.ids.count(caption)) << caption << " at scroll " << scroll;
    }
}

TEST(GuiRows, AClickReachesTheRowUnderThePointer) {
    GuiHarness h;
    int clicked = -1;
    auto draw = [&] { list(1234.0f, true, &clicked); };
    h.frame(draw);
    const auto* row = h.find(GuiControlKind::Button, "Row 45");
    ASSERT_NE(row, nullptr);
    const glm::vec2 p = h.pointerAt(row->screen.position() + glm::vec2(10.0f, 10.0f));
    h.play("click " + std::to_string(p.x) + " " + std::to_string(p.y), draw);
    EXPECT_EQ(clicked, 45);
}

TEST(GuiRows, WithoutAHeightEveryRowIsDrawn) {
    GuiHarness h;
    int drawn = 0;
    h.frame([&] { Gui::rows({0, 0, 100, 0}, 50, 1, [&](int, const GuiRect&) { ++drawn; }); });
    EXPECT_EQ(drawn, 50);
}

} // namespace
} // namespace atlas::test
