// Text layout and measuring: where lines break, and that CalcSize and CalcHeight agree with
// what the drawing puts on the screen.
#include "GuiHarness.h"

#include "platform/gui/Gui.h"
#include "platform/gui/TextLayout.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using platform::Gui;
using platform::GuiControlKind;
using platform::GuiRect;
using platform::TextLayout;

namespace atlas::test {
namespace {

// Turns each line's range of the block's text into a string, with end exclusive. Characters are
// narrowed to char, so beyond ASCII the result serves only to compare two blocks.
std::vector<std::string> lines(const platform::TextBlock& b) {
    std::vector<std::string> out;
    for (const auto& l : b.lines) {
        std::string s;
        for (std::size_t i = l.begin; i < l.end; ++i)
            s += static_cast<char>(b.text[i]);
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, BreaksAtBlanksAndInsideWordsOnlyWhenTheyAloneAreTooWide) {
    TextLayout::setFixedAdvance(0.5f); // size 10: every character 5 wide
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> expected;
        float width;
    };
    // A wrap of 0 means no wrapping. At 20 four characters fit, giving "a bb" and "ccc", and the
    // blank at the break belongs to neither line. At 10 only two fit, so "ccc" itself is split.
    // The width is that of the widest line without trailing blanks: "trailing" counts 8 * 5 = 40
    // though its three blanks stay in the text. Empty text is still one line, and a final line
    // break opens an empty one.
    const Case cases[] = {
        {"a bb ccc", 0.0f, {"a bb ccc"}, 40.0f},
        {"a bb ccc", 20.0f, {"a bb", "ccc"}, 20.0f},
        {"a bb ccc", 15.0f, {"a", "bb", "ccc"}, 15.0f},
        {"a bb ccc", 10.0f, {"a", "bb", "cc", "c"}, 10.0f},
        {"abcdefgh", 20.0f, {"abcd", "efgh"}, 20.0f},
        {"one\n\ntwo", 0.0f, {"one", "", "two"}, 15.0f},
        {"trailing   ", 100.0f, {"trailing   "}, 40.0f},
        {"", 50.0f, {""}, 0.0f},
        {"a\n", 0.0f, {"a", ""}, 5.0f},
    };
    for (const Case& c : cases) {
        const auto block = TextLayout::layout(std::string_view(c.text), 10.0f, false, c.wrap);
        EXPECT_EQ(lines(block), c.expected) << c.text << " at " << c.wrap;
        EXPECT_FLOAT_EQ(block.width(), c.width) << c.text;
        // Each line is as high as the font size, so the height is 10 times the number of lines,
        // empty ones included.
        EXPECT_FLOAT_EQ(block.height(), 10.0f * static_cast<float>(c.expected.size())) << c.text;
    }
    // The fixed advance holds for all of TextLayout, so it must be cleared or later tests would
    // measure with it.
    TextLayout::setFixedAdvance(std::nullopt);
}

TEST(TextLayout, RealAdvancesGrowLinearlyWithTheSize) {
    const auto small = TextLayout::layout(std::string_view("Measured text, 42"), 10.0f, false, 0.0f);
    const auto large = TextLayout::layout(std::string_view("Measured text, 42"), 25.0f, false, 0.0f);
    EXPECT_GT(small.width(), 50.0f);
    // The sizes are 10 and 25, hence the factor 2.5. It holds only if advances are not rounded to
    // whole pixels at each size.
    EXPECT_NEAR(large.width(), small.width() * 2.5f, 1e-3f);
    const auto bold = TextLayout::layout(std::string_view("Measured text, 42"), 10.0f, true, 0.0f);
    EXPECT_GT(bold.width(), small.width());
}

TEST(TextLayout, CachedBlocksEqualFreshLayoutsAndFollowTheAdvances) {
    const char* texts[] = {"Measured text, 42", "a bb ccc", "two\nlines", "", "\xc3\xa1rbol caf\xc3\xa9"};
    // Each text is asked for with every pairing of wrap and weight, so a cache that ignored one of
    // them would return the wrong block here.
    for (const char* t : texts)
        for (float wrap : {0.0f, 30.0f})
            for (bool bold : {false, true}) {
                const auto fresh = TextLayout::layout(std::string_view(t), 13.0f, bold, wrap);
                const auto& cached = TextLayout::cached(t, 13.0f, bold, wrap);
                EXPECT_EQ(cached.text, fresh.text);
                EXPECT_EQ(lines(cached), lines(fresh)) << t << " at " << wrap;
                EXPECT_EQ(cached.width(), fresh.width()) << t;
                EXPECT_EQ(cached.advances, fresh.advances) << t;
            }
    // Another advance makes the blocks kept so far stale.
    const float real = TextLayout::cached("a bb ccc", 10.0f, false, 0.0f).width();
    TextLayout::setFixedAdvance(0.5f);
    // Eight characters at 0.5 * 10 each give 40. The width measured before the change would mean
    // that an old block was returned.
    EXPECT_FLOAT_EQ(TextLayout::cached("a bb ccc", 10.0f, false, 0.0f).width(), 40.0f);
    TextLayout::setFixedAdvance(std::nullopt);
    EXPECT_EQ(TextLayout::cached("a bb ccc", 10.0f, false, 0.0f).width(), real);
}

// Each parameter is the name of a style, and each test gets a harness of its own.
class TextMeasure : public ::testing::TestWithParam<const char*> {
  protected:
    GuiHarness h;
};

// CalcSize gives a rectangle the text fits without wrapping; CalcHeight a height whose last
// line ends within the padding: the drawn glyphs must lie inside both, at any GUI scale.
TEST_P(TextMeasure, CalcSizeAndCalcHeightHoldWhatIsDrawn) {
    const std::string text = "Structures of the left hand: scaphoid, lunate, triquetrum and pisiform";
    const std::string styleName = GetParam();
    // The text bounds are compared with placed, the rectangle before the matrix, so the same
    // limits apply at both scales.
    for (float scale : {1.0f, 2.5f}) {
        glm::vec2 size{0.0f};
        float height = 0.0f;
        const float width = 180.0f;
        h.frame([&] {
            // The sizes are measured before the matrix is set, and the labels are then drawn with
            // exactly those sizes under the scaling.
            const platform::GuiStyle& style = Gui::style(styleName);
            size = style.calcSize(text);
            height = style.calcHeight(text, width);
            Gui::setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)));
            Gui::label({0, 0, size.x, size.y}, text, style);
            Gui::label({0, 100, width, height}, text, style);
        });
        const auto& controls = h.last().controls;
        const platform::GuiRecord* one = nullptr;
        const platform::GuiRecord* wrapped = nullptr;
        // The first label found goes to one and a later label to wrapped, which relies on the
        // order in which the frame draws them.
        for (const auto& r : controls)
            if (r.kind == GuiControlKind::Label) (one ? wrapped : one) = &r;
        ASSERT_TRUE(one && wrapped);
        const platform::GuiStyle& style = h.gui().styles().get(styleName);
        const GuiRect inner = style.padding.shrink(one->placed);
        // One unit of slack at the sides allows for glyphs that reach slightly over their advance.
        EXPECT_GE(one->textBounds.x, inner.x - 1.0f) << styleName;
        EXPECT_LE(one->textBounds.xMax(), inner.xMax() + 1.0f) << styleName << " scale " << scale;
        EXPECT_LE(one->textBounds.yMax(), one->placed.yMax()) << styleName;
        // Less than two line heights means that the text stayed on one line, so the width from
        // calcSize() did not force a break.
        EXPECT_LT(one->textBounds.height, 2.0f * style.lineHeight()) << "one line";
        const GuiRect wrappedInner = style.padding.shrink(wrapped->placed);
        // A style without wrapping may run past the 180 units, so the right edge is checked only
        // for those that wrap.
        if (style.wordWrap) {
            EXPECT_LE(wrapped->textBounds.xMax(), wrappedInner.xMax() + 1.0f) << styleName;
        }
        EXPECT_LE(wrapped->textBounds.yMax(), wrapped->placed.yMax()) << styleName;
        // Guards against too much height: the drawn text must end less than one line above the
        // bottom padding, so a spare line would fail.
        EXPECT_GT(wrapped->textBounds.yMax(), wrappedInner.yMax() - style.lineHeight()) << styleName;
        // The same question gives the same answer.
        EXPECT_EQ(style.calcSize(text), size);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TextMeasure,
                         ::testing::Values("w_tooltip_msg", "h1_left", "bw_item_style2_txt", "test_black",
                                           "h4_center"));

TEST(TextMeasureStyles, HeightCountsLinesAndPaddingAndFixedSizesWin) {
    TextLayout::setFixedAdvance(0.5f);
    platform::GuiStyle s;
    s.fontSize = 10.0f;
    s.padding = {2, 2, 3, 3};
    s.wordWrap = true;
    // calcSize() ignores wordWrap: one line of 8 * 5 = 40 plus 2 + 2 of padding, and 10 plus 3 + 3
    // in height.
    EXPECT_EQ(s.calcSize(std::string("a bb ccc")), glm::vec2(44.0f, 16.0f));
    // The width includes the padding: 24 - 4 leaves 20, which breaks the text into two lines.
    EXPECT_FLOAT_EQ(s.calcHeight(std::string("a bb ccc"), 24.0f), 2 * 10.0f + 6.0f); // "a bb" fits 20
    // There is ample room here, so the second line comes from the line break alone.
    EXPECT_FLOAT_EQ(s.calcHeight(std::string("a\na"), 100.0f), 2 * 10.0f + 6.0f);
    s.wordWrap = false;
    // Without wrapping the narrow width no longer matters: one line of 10 plus 6.
    EXPECT_FLOAT_EQ(s.calcHeight(std::string("a bb ccc"), 24.0f), 16.0f);
    s.fixedWidth = 19.0f;
    // The fixed width replaces the measured 44, even though the text does not fit into it.
    EXPECT_FLOAT_EQ(s.calcSize(std::string("a bb ccc")).x, 19.0f);
    TextLayout::setFixedAdvance(std::nullopt);
}

} // namespace
} // namespace atlas::test
