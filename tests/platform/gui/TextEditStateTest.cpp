// The editing state of a text control: caret moves, deletions, selection, limit, clipboard.
#include "platform/gui/TextEditState.h"
#include "platform/input/Clipboard.h"

#include <gtest/gtest.h>

using platform::Key;
using platform::TextEditState;

namespace atlas::test {
namespace {

// One key press with its modifiers. Both default to off, so a plain key needs only its name in the
// tables.
struct Step {
    Key key;
    bool shift = false;
    bool ctrl = false;
};

// One editing run: start is put in, the caret set to cursor, the keys applied in order, then typed
// inserted. Positions count characters, not bytes: Backspace at 2 in "héllo" removes the whole é.
struct Case {
    const char* start;
    std::size_t cursor;
    std::vector<Step> keys;
    const char* typed;
    const char* expected;
    std::size_t expectedCursor;
};

TEST(TextEditState, KeysEditTheTextAroundTheCaret) {
    // The fourth case selects "ll" with two shifted moves from 2, and "XY" replaces it, leaving
    // the caret at 4. With ctrl, Right moves from 0 past the blank to 6, and Backspace from 11
    // deletes back to 6.
    const Case cases[] = {
        {"hello", 5, {{Key::Backspace}}, "", "hell", 4},
        {"hello", 0, {{Key::Delete}}, "", "ello", 0},
        {"hello", 0, {{Key::Backspace}}, "", "hello", 0},
        {"hello", 2, {{Key::Right, true}, {Key::Right, true}}, "XY", "heXYo", 4},
        {"hello world", 11, {{Key::Backspace, false, true}}, "", "hello ", 6},
        {"hello world", 0, {{Key::Right, false, true}}, "_", "hello _world", 7},
        {"hello", 3, {{Key::A, false, true}}, "new", "new", 3},
        {"ab", 1, {{Key::Return}}, "", "ab", 1},
        {"héllo", 2, {{Key::Backspace}}, "e", "hello", 2},
        {"abc", 3, {{Key::Left, true}, {Key::Left}}, "", "abc", 2}, // the selection collapses to its start
    };
    for (const Case& c : cases) {
        TextEditState ed;
        // Single line, no length limit (-1) and no password. Return therefore leaves "ab" as it
        // is.
        ed.reset(std::u32string(), false, -1, false);
        ed.insertText(c.start);
        ed.setCursor(c.cursor, false);
        for (const Step& s : c.keys)
            ed.applyKey(s.key, s.shift, s.ctrl);
        // Also runs when typed is empty, so inserting nothing must leave both text and caret
        // alone.
        ed.insertText(c.typed);
        EXPECT_EQ(ed.utf8(), c.expected) << c.start;
        EXPECT_EQ(ed.cursor(), c.expectedCursor) << c.start;
    }
}

TEST(TextEditState, LimitAndLineBreaksShapeWhatGoesIn) {
    TextEditState field;
    // The line break is dropped before the limit counts: "line one" takes 8 of the 10 characters
    // and "li" fills the rest.
    field.reset(U"line one\nline two is long", false, 10, false);
    EXPECT_EQ(field.utf8(), "line oneli");
    field.selectAll();
    field.replaceSelection(std::string_view("a\nb"));
    EXPECT_EQ(field.utf8(), "ab");

    TextEditState area;
    area.reset(U"x", true, 3, false);
    area.setCursor(1, false);
    // In a text area Return adds a line break that counts towards the limit. "x" and the break
    // make 2 of 3, so "y" fits and "z" is dropped.
    area.applyKey(Key::Return, false, false);
    area.insertText("yz");
    EXPECT_EQ(area.utf8(), "x\ny");
    EXPECT_TRUE(area.textChanged());
}

TEST(TextEditState, CopyCutAndPasteGoThroughTheClipboardButNotForPasswords) {
    // The clipboard is shared by the whole process, so it is emptied before and after to keep this
    // test and others apart.
    platform::Clipboard::reset();
    TextEditState ed;
    ed.reset(U"copy me", false, -1, false);
    ed.selectAll();
    ed.applyKey(Key::X, false, true);
    EXPECT_EQ(ed.utf8(), "");
    ed.applyKey(Key::V, false, true);
    // The first paste leaves the caret behind the pasted text, so the second one is appended.
    ed.applyKey(Key::V, false, true);
    EXPECT_EQ(ed.utf8(), "copy mecopy me");

    TextEditState secret;
    secret.reset(U"hunter2", false, -1, true);
    secret.selectAll();
    secret.applyKey(Key::C, false, true);
    secret.applyKey(Key::X, false, true);
    // Cutting from a password field must not delete either: the text would be lost, as it never
    // reaches the clipboard. That still holds what the first editor cut.
    EXPECT_EQ(secret.utf8(), "hunter2");
    EXPECT_EQ(platform::Clipboard::text(), "copy me");
    platform::Clipboard::reset();
}

} // namespace
} // namespace atlas::test
