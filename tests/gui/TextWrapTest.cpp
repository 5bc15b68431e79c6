// Word-wrapping at a number of characters, and the gallery of named pictures.
#include "gui/TextWrap.h"
#include "gui/ThumbsGallery.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::GUI_lib;

TEST(TextWrap, Table) {
    struct Case {
        const char* name;
        // The three wrappers share this signature, so one table can drive them through a plain
        // function pointer.
        std::string (*wrap)(const std::string&, int);
        std::string text;
        int dist;
        std::string expected;
    };
    // The limits sit on the boundary: "aa bb" has five characters, yet at 5 FormatString breaks
    // after "aa" and at 6 it keeps both words, because the separator counts too. WordWrap at 11
    // does fit the eleven characters of "hello world".
    const Case cases[] = {
        {"the first separator counts: dist 5", FormatString, "aa bb cc", 5, "aa\nbb cc"},
        {"dist 6", FormatString, "aa bb cc", 6, "aa bb\ncc"},
        {"a long word stands whole", FormatString, "abcdefgh ij", 4, "abcdefgh\nij"},
        {"double spaces give empty words", FormatString, "a  b", 10, "a  b"},
        {"paragraph without breaks as string", FormatParagrah, "aa bb cc", 5, "aa\nbb cc"},
        {"a kept break counts five", FormatParagrah, "ab\ncd ef", 9, "ab\ncd\nef"},
        {"break kept when it fits", FormatParagrah, "ab\ncd ef", 20, "ab\ncd ef"},
        {"empty text", FormatString, "", 5, ""},
        {"word wrap at white space", WordWrap, "hello world again", 11, "hello world\nagain\n"},
        {"word wrap keeps empty lines", WordWrap, "ab\n\ncd", 10, "ab\n\ncd\n"},
        {"word wrap cuts a long word", WordWrap, "abcdefghij", 4, "abcd\nefgh\nij\n"},
        {"word wrap width 0 unchanged", WordWrap, "a b", 0, "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.wrap(c.text, c.dist), c.expected);
    }
}

// The result is the length of the line. In "ab   cd" the limit 5 falls at the end of the spaces,
// and the whole run is left out, giving 2. With no space to break at, "helloworld" is cut at the
// limit.
TEST(TextWrap, BreakLine) {
    EXPECT_EQ(BreakLine("hello world", 0, 8), 5);
    EXPECT_EQ(BreakLine("helloworld", 0, 4), 4);
    EXPECT_EQ(BreakLine("ab   cd", 0, 5), 2);
}

TEST(ThumbsGallery, Table) {
    ThumbsGallery g;
    g.pimg = {{""}, {"logo128"}, {"bw_html"}, {"logo128"}};
    // Slot 4 gets an empty texture name, which is why its own texture and NextTexture(3) read
    // "none" and why "t4" is not found.
    for (int i = 0; i < 10; ++i)
        g.thumbs[static_cast<std::size_t>(i)] = {
            std::to_string(i), {i == 4 ? "" : "t" + std::to_string(i)}, false};
    g.thumbs[1].ignore_prevnext = g.thumbs[2].ignore_prevnext = true;
    struct Case {
        const char* name;
        std::string got, expected;
    };
    const auto id = [](const ATLAS_Thumb& t) { return t.ID; };
    const auto tex = [](const GuiIconRef* r) { return r ? r->name : std::string("none"); };
    // The lookups run while the table is built, and tex turns a null pointer into "none" before
    // anything is compared.
    const Case cases[] = {
        {"index 10 gives slot 0", id(g.GetThumb(10)), "0"},
        {"index -1 gives slot 0", id(g.GetThumb(-1)), "0"},
        {"a text that is no number gives slot 0", id(g.GetThumb("x3")), "0"},
        {"a number as text", id(g.GetThumb("7")), "7"},
        {"empty slot has no texture", tex(g.GetThumbTexture(4)), "none"},
        {"next skips flagged slots", id(g.NextThumb(0)), "3"},
        {"next wraps after the last", id(g.NextThumb(9)), "0"},
        {"next texture", tex(g.NextTexture(3)), "none"},
        {"a picture by name", tex(g.GetPIMGTexture("bw_html")), "bw_html"},
        {"an unknown name gives none", tex(g.GetPIMGTexture("nope")), "none"},
        {"texture to index", std::to_string(g.TextureToIndex("t6")), "6"},
        {"unknown texture to index 0", std::to_string(g.TextureToIndex("t4")), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    ThumbsGallery allSkipped;
    // With every slot flagged the search still has to end: twelve moves over ten slots wrap once
    // and stop at 12 - 10 = 2.
    for (auto& t : allSkipped.thumbs)
        t.ignore_prevnext = true;
    allSkipped.thumbs[2].ID = "two";
    EXPECT_EQ(allSkipped.NextThumb(0).ID, "two"); // twelve moves from 0 end on slot 2
}

} // namespace
