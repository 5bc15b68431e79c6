/*
 * Exercises the debug console's message list, its layout and its drawing. Messages and their
 * levels sit in two parallel vectors that must grow and shrink together, and pruning keeps the
 * newest thirty. Drawing goes through a ConsoleDrawer: the console opens a scroll view, draws one
 * label per message from the newest to the oldest, closes the view and keeps the scroll position
 * it got back. A recording drawer stands in for the GUI, so no window is needed.
 */
#include "core/DebugConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KES::LOG_lib::ConsoleDrawer;
using KES::LOG_lib::ConsoleRect;
using KES::LOG_lib::DebugConsole;

namespace {

// Records what the console asks the GUI to draw.
struct RecordingDrawer : ConsoleDrawer {
    ConsoleRect area;
    ConsoleRect content;
    // Starts at a value that no test sets as a scroll position, so a console that never passed its
    // own would be noticed.
    glm::vec2 passedScroll{-1.0f};
    // The 42 differs from the 7 that the console passes in, which tells the returned position from
    // the old one.
    glm::vec2 returnedScroll{0.0f, 42.0f};
    std::vector<std::pair<ConsoleRect, std::string>> labels;
    int opened = 0;
    int closed = 0;

    glm::vec2 BeginScrollView(const ConsoleRect& a, glm::vec2 scroll, const ConsoleRect& c) override {
        ++opened;
        area = a;
        passedScroll = scroll;
        content = c;
        return returnedScroll;
    }
    void Label(const ConsoleRect& rect, const std::string& text) override { labels.emplace_back(rect, text); }
    void EndScrollView() override { ++closed; }
};

// Both ends are included: from 2 to 31 gives thirty strings.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

} // namespace

TEST(DebugConsole, StartsWithThreeNormalMessages) {
    DebugConsole console;
    EXPECT_EQ(console.messages, numbered("Initializing Console ", 1, 3));
    EXPECT_EQ(console.colors, (std::vector<std::string>(3, "normal")));
    EXPECT_EQ(console.maxMessages, 30);
    EXPECT_TRUE(console.visible);
}

TEST(DebugConsole, LevelTravelsWithTheMessage) {
    DebugConsole console;
    // Removes the three starting messages, so the lists below hold only what the test adds.
    console.Clear();
    console.AddMessage("a");
    console.AddMessage("b", "warning");
    console.Log("c");
    console.Log("d", "error");
    console.Log("e", "purple");
    EXPECT_EQ(console.messages, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(console.colors, (std::vector<std::string>{"normal", "warning", "normal", "error", "purple"}));
}

TEST(DebugConsole, KeepsTheNewestThirtyWhileVisible) {
    DebugConsole console;
    console.ClearMessages();
    // Of 31 messages m1 is dropped. The warning on m2 must then be the first level, which proves
    // that levels are removed along with their messages.
    for (const auto& m : numbered("m", 1, 31))
        console.AddMessage(m, m == "m2" ? "warning" : "normal");
    EXPECT_EQ(console.messages, numbered("m", 2, 31));
    ASSERT_EQ(console.colors.size(), 30u);
    EXPECT_EQ(console.colors.front(), "warning");
}

TEST(DebugConsole, HiddenConsoleKeepsEverythingUntilPruned) {
    DebugConsole console;
    console.visible = false;
    for (const auto& m : numbered("m", 1, 40))
        console.AddMessage(m);
    // The three starting messages and the forty added here. Pruning to thirty leaves m11 to m40.
    EXPECT_EQ(console.messages.size(), 43u);
    console.Prune();
    EXPECT_EQ(console.messages, numbered("m", 11, 40));
    EXPECT_EQ(console.colors.size(), 30u);
}

TEST(DebugConsole, TenEntriesLayOutNewestFirstWithTheOldestAtTheTop) {
    DebugConsole console;
    // Seven messages join the three starting ones, which makes ten.
    for (const auto& m : numbered("m", 4, 10))
        console.AddMessage(m);
    const auto layout = console.Layout({5, 6, 320, 200});

    EXPECT_FLOAT_EQ(layout.content.x, 0);
    EXPECT_FLOAT_EQ(layout.content.y, 0);
    EXPECT_FLOAT_EQ(layout.content.width, 300);
    // Lines are 30 high but lie 30.02 apart: ten give 300.2, and the newest, index 9, starts at 9
    // * 30.02 = 270.18. The width is the area's 320 less 20.
    EXPECT_NEAR(layout.content.height, 300.2, 1e-4);
    ASSERT_EQ(layout.lines.size(), 10u);
    EXPECT_EQ(layout.lines.front().index, 9u);
    EXPECT_NEAR(layout.lines.front().rect.y, 270.18, 1e-4);
    EXPECT_EQ(layout.lines.back().index, 0u);
    EXPECT_FLOAT_EQ(layout.lines.back().rect.y, 0);
    for (const auto& line : layout.lines) {
        EXPECT_FLOAT_EQ(line.rect.x, 0);
        EXPECT_FLOAT_EQ(line.rect.width, 300);
        EXPECT_FLOAT_EQ(line.rect.height, 30);
    }
}

TEST(DebugConsole, CreateConsoleDrawsEveryLineAndKeepsTheScrollPosition) {
    DebugConsole console;
    RecordingDrawer drawer;
    const ConsoleRect area{10, 20, 220, 90};
    console.scrollPosition = {0, 7};
    console.CreateConsole(area, drawer);

    EXPECT_EQ(drawer.opened, 1);
    EXPECT_EQ(drawer.closed, 1);
    EXPECT_FLOAT_EQ(drawer.area.x, 10);
    EXPECT_FLOAT_EQ(drawer.passedScroll.y, 7);
    EXPECT_FLOAT_EQ(console.scrollPosition.y, 42);
    EXPECT_FLOAT_EQ(console.ExtRect.width, 220);
    EXPECT_FLOAT_EQ(console.viewRect.width, 200);
    // Three lines at 30.02 each.
    EXPECT_NEAR(console.viewRect.height, 90.06, 1e-4);
    ASSERT_EQ(drawer.labels.size(), 3u);
    EXPECT_EQ(drawer.labels[0].second, "Initializing Console 3");
    EXPECT_EQ(drawer.labels[2].second, "Initializing Console 1");
    // The oldest message is drawn last and lies at the top, so the rectangle left over has y 0.
    EXPECT_FLOAT_EQ(console.itemRect.y, 0);
}

TEST(DebugConsole, ClearedConsoleDrawsAnEmptyScrollView) {
    DebugConsole console;
    console.Clear();
    RecordingDrawer drawer;
    // The overload without a drawer uses the installed one. The previous drawer is put back
    // afterwards, because this one is a local that ends with the test.
    KES::LOG_lib::ConsoleDrawer* previous = KES::LOG_lib::SetConsoleDrawer(&drawer);
    console.CreateConsole({0, 0, 100, 50});
    KES::LOG_lib::SetConsoleDrawer(previous);

    EXPECT_EQ(drawer.opened, 1);
    EXPECT_FLOAT_EQ(drawer.content.height, 0);
    EXPECT_TRUE(drawer.labels.empty());
    EXPECT_EQ(drawer.closed, 1);
}
