// The card layout of the browser list: columns, thumbnail growth, rows, centring, captions and
// the tab-tree indent.
#include "browser/BrowserGridLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace KES::BROWSER_lib;

TEST(BrowserGridLayout, RowsAndWidthsOfTheLayoutTable) {
    struct Row {
        float room; // W - 20
        std::size_t count;
        int max_Columns; // 0: as the panel fits
        std::vector<int> rows;
        float imgwidth = 0.f; // 0: not checked
    };
    const Row table[] = {
        {2000, 7, 6, {4, 3}},        {2000, 9, 6, {5, 4}},     {2000, 10, 6, {5, 5}},
        {2000, 13, 6, {5, 5, 3}},    {2000, 16, 6, {6, 6, 4}}, {2000, 21, 6, {6, 6, 6, 3}},
        {2000, 13, 4, {4, 4, 4, 1}}, {2000, 5, 4, {3, 2}},     {2000, 4, 3, {2, 2}},
        {2000, 2, 3, {2}},           {700, 3, 0, {3}, 192.f},  {1000, 10, 0, {5, 5}, 140.f},
        {366, 4, 0, {2, 2}, 112.f},  // three columns fit
        {10, 5, 0, {1, 1, 1, 1, 1}}, // narrower than one card: one column
        {-30, 2, 0, {1, 1}},         // narrower than 20 pixels
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << row.room << " wide, " << row.count << " items");
        const float W = row.room + 20.f;
        int columns = row.max_Columns;
        float imgwidth = 112.f;
        if (columns == 0) {
            const auto fit = FitSection(W, row.count, 112.f, 5.f);
            columns = fit.max_Columns;
            imgwidth = fit.imgwidth;
        }
        if (row.imgwidth > 0.f) {
            EXPECT_FLOAT_EQ(imgwidth, row.imgwidth);
        }
        const auto grid = LayoutGrid(W, row.count, columns, imgwidth, 5.f, 40.f);
        EXPECT_EQ(grid.rows, row.rows);
        ASSERT_EQ(grid.cards.size(), row.count);
        for (const auto& card : grid.cards)
            EXPECT_TRUE(std::isfinite(card.x));
    }
}

TEST(BrowserGridLayout, ThumbnailsGrowByQuartersAndAreCut) {
    // 112, 140, 168, 196: the last step overshoots the upper width and is cut to 192.
    EXPECT_FLOAT_EQ(FitSection(720.f, 3, 112.f, 5.f).imgwidth, 192.f);
    EXPECT_EQ(FitSection(720.f, 3, 112.f, 5.f).max_Columns, 3);
    const auto ten = FitSection(1020.f, 10, 112.f, 5.f);
    EXPECT_EQ(ten.max_Columns, 6);
    EXPECT_FLOAT_EQ(ten.imgwidth, 140.f);
    // A row that does not fit whole does not grow.
    EXPECT_FLOAT_EQ(FitSection(400.f, 6, 112.f, 5.f).imgwidth, 112.f);
}

TEST(BrowserGridLayout, CardsAreCentredSquaresRowByRow) {
    const float W = 1000.f, pitch = 122.f, side = 117.f;
    const auto grid = LayoutGrid(W, 7, 6, 112.f, 5.f, 40.f);
    ASSERT_EQ(grid.cards.size(), 7u);
    // First row of four, centred.
    EXPECT_EQ(grid.cards[0], (platform::GuiRect{W / 2 - pitch * 2, 40.f, side, side}));
    EXPECT_FLOAT_EQ(grid.cards[3].x, W / 2 + pitch);
    // Partial row of three, centred on its own, one card and 10 pixels lower.
    EXPECT_EQ(grid.cards[4], (platform::GuiRect{W / 2 - pitch * 1.5f, 40.f + 10 + side, side, side}));
    EXPECT_FLOAT_EQ(grid.h, 40.f + 10 + side);
    EXPECT_FLOAT_EQ(grid.h_sobrante, side);
    // A full last row closes with its 10 pixels but no further card height.
    const auto full = LayoutGrid(W, 8, 4, 112.f, 5.f, 0.f);
    EXPECT_FLOAT_EQ(full.h, 20.f + side);
    // Two cards with room for three: one row of two, centred.
    const auto two = LayoutGrid(W, 2, 3, 112.f, 5.f, 0.f);
    EXPECT_FLOAT_EQ(two.cards[0].x, W / 2 - pitch);
    EXPECT_FLOAT_EQ(two.cards[1].x, W / 2);
    EXPECT_FLOAT_EQ(LayoutGrid(W, 0, 6, 112.f, 5.f, 7.f).h_sobrante, 0.f);
}

TEST(BrowserGridLayout, CaptionsCountTheUntitledRun) {
    const std::vector<std::string> titles = {"Heart", "", "", "Lungs"};
    const char* expected[] = {"Heart ...1", "...2", "...3", "Lungs"};
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(CardCaption(titles, i, false), expected[i]) << i;
    EXPECT_EQ(CardCaption({"", "A"}, 0, false), "");
    EXPECT_EQ(CardCaption(titles, 0, true), "Heart");
    EXPECT_EQ(CardCaption(titles, 1, true), "");
    EXPECT_EQ(CardCaption(titles, 9, false), "");
}

TEST(BrowserGridLayout, TabTreeRowsIndentByTab) {
    EXPECT_EQ(TabTreeRow(500.f, 0, 12.f), (platform::GuiRect{0.f, 12.f, 460.f, 32.f}));
    EXPECT_EQ(TabTreeRow(500.f, 2, 12.f), (platform::GuiRect{20.f, 12.f, 440.f, 32.f}));
}

} // namespace
