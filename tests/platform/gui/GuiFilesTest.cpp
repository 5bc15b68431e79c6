/*
 * Feeds unusable paths and damaged files to the loaders of icons, style sheets and fonts, and
 * checks what they fall back to and what they log. Each test opens a log capture before loading,
 * then compares the result with the number of matching messages. Counting with an empty text takes
 * in all messages of a level, which shows that nothing else was reported.
 */
#include "platform/base/LogCapture.h"
#include "platform/gui/FontBank.h"
#include "platform/gui/IconSet.h"
#include "platform/gui/StyleSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace platform;

// An empty name gives the fixtures folder itself, which the tests below use as a path that exists
// but is not a file.
std::string fixture(const char* name) {
    return (std::filesystem::path(ATLAS_SOURCE_DIR) / "tests/platform/gui/fixtures" / name).string();
}

TEST(GuiFiles, IconEntriesNamingAFolderOrADeviceAreSkippedWithTheReason) {
    LogCapture log;
    const IconSet icons = IconSet::load(fixture("icons-not-files.txt"));
    EXPECT_EQ(icons.size(), 0u);
    // Two entries are refused in total; the next two checks tie one refusal to each icon by name,
    // so neither is reported twice or left out.
    EXPECT_EQ(log.count(LogLevel::Error, "not a regular file"), 2);
    EXPECT_EQ(log.count(LogLevel::Error, "cannot read the icon here"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "cannot read the icon endless"), 1);
}

TEST(GuiFiles, AManifestOrStyleSheetThatIsAFolderReadsAsEmptyWithTheReason) {
    LogCapture log;
    EXPECT_EQ(IconSet::load(fixture("")).size(), 0u);
    EXPECT_EQ(StyleSheet::load(fixture("")).size(), 0u);
    // This device never reaches an end, so it has to be refused before reading starts; a loader
    // that read to the end would hang the test.
    EXPECT_EQ(StyleSheet::load("/dev/zero").size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error, "not a regular file"), 3);
}

TEST(GuiFiles, AFontPathThatIsAFolderFallsBackToTheBuiltInFont) {
    LogCapture log;
    // Both paths are unusable, yet one warning is expected, not one for each: with no regular
    // font, the built-in one serves for both.
    FontBank bank(fixture(""), "/dev/zero");
    EXPECT_EQ(log.count(LogLevel::Warning, "not a regular file; the built-in font stands in"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, ""), 1);
    EXPECT_EQ(log.count(LogLevel::Error, ""), 0);
}

// The damaged fonts of fixtures/fonts (make_fonts.py): each is refused before the atlas reads it,
// or found not to bake, and the built-in font stands in with one warning that says why.
TEST(GuiFiles, ADamagedFontFallsBackToTheBuiltInFontWithOneWarning) {
    // Each pair is a font file and the reason its warning must give, so a font refused for the
    // wrong reason fails too.
    const std::pair<const char*, const char*> cases[] = {
        {"fonts/not-a-font.ttf", "not a TrueType font"},
        {"fonts/cut-short.ttf", "a table lies outside the file"},
        {"fonts/zero-line-height.ttf", "the line height is not positive"},
        {"fonts/no-glyphs.ttf", "its glyphs do not bake"},
        {"fonts/composite-loop.ttf", "glyph 2: composite glyphs nest in a loop"},
        {"fonts/map-outside.ttf", "the character map reads outside itself"},
        {"fonts/glyph-missing.ttf", "the character map names a glyph the font does not have"},
        {"fonts/outline-cut-short.ttf", "glyph 1: cut short"},
        {"fonts/part-out-of-range.ttf", "glyph 2: a part placed beyond the reader's coordinates"},
        {"fonts/glyph-too-large.ttf", "glyph 1: too large to bake"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        // Made anew for each font, so the counts below cover this font alone.
        LogCapture log;
        // The bold font is sound on purpose: it must not stand in for a damaged regular one.
        FontBank bank(fixture(file), fixture("fonts/tiny.ttf"));
        EXPECT_FALSE(bank.realFonts());
        EXPECT_EQ(log.count(LogLevel::Warning, std::string(reason) + "; the built-in font stands in"), 1);
        EXPECT_EQ(log.count(LogLevel::Warning, ""), 1);
        EXPECT_EQ(log.count(LogLevel::Error, ""), 0);
        // Whatever the damage, text must stay measurable; a zero line height, for instance, must
        // not end up as an infinite or NaN advance.
        const float advance = bank.advance('A', false);
        EXPECT_TRUE(std::isfinite(advance) && advance > 0) << advance;
    }
}

TEST(GuiFiles, ASoundFontBakesAndADamagedBoldOneLeavesTheRegularInItsPlace) {
    LogCapture log;
    FontBank shipped(FontBank::kRegularPath, FontBank::kBoldPath);
    EXPECT_TRUE(shipped.realFonts());
    FontBank tiny(fixture("fonts/tiny.ttf"), fixture("fonts/tiny.ttf"));
    EXPECT_TRUE(tiny.realFonts());
    // 600 units of advance on a line 1000 units high.
    EXPECT_NEAR(tiny.advance('A', true), 0.6f, 0.01f);
    // Covers both banks above, so it has to come before the bank with the damaged bold font, which
    // does warn.
    EXPECT_EQ(log.count(LogLevel::Warning, ""), 0);
    FontBank noBold(fixture("fonts/tiny.ttf"), fixture("fonts/not-a-font.ttf"));
    EXPECT_TRUE(noBold.realFonts());
    // Asks for the bold advance and gets the regular font's 0.6.
    EXPECT_NEAR(noBold.advance('A', true), 0.6f, 0.01f);
    EXPECT_EQ(log.count(LogLevel::Warning, "not a TrueType font; the regular font stands in for bold"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, ""), 1);
}

} // namespace
