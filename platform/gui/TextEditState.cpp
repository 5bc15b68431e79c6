/*
 * Keeps a string of code points with a caret and an anchor, and turns keys into edits of it.
 * Typing, pasting and line breaks go through replaceSelection, which filters the new text with
 * fitted. Deletions first make a selection and then erase it. After an edit, caret and anchor meet
 * at the point of change.
 */
#include "platform/gui/TextEditState.h"

#include "platform/gui/Utf8.h"
#include "platform/input/Clipboard.h"

#include <algorithm>

namespace platform {
namespace {

bool wordChar(char32_t c) {
    return c != U' ' && c != U'\t' && c != U'\n';
}

} // namespace

// The settings are stored and the old text dropped before fitted runs, because it reads both to
// work out the room. Caret and anchor are then put back, clamped to the new length, so a reload
// keeps the user's place.
void TextEditState::reset(std::u32string text, bool multiline, int maxLength, bool password) {
    multiline_ = multiline;
    maxLength_ = maxLength;
    password_ = password;
    const std::size_t oldCursor = cursor_, oldAnchor = anchor_;
    text_.clear();
    cursor_ = anchor_ = 0;
    text_ = fitted(text);
    cursor_ = std::min(oldCursor, text_.size());
    anchor_ = std::min(oldAnchor, text_.size());
    changed_ = false;
}

std::string TextEditState::utf8() const {
    return codePointsToUtf8(text_);
}

std::u32string TextEditState::selectedText() const {
    return text_.substr(selectionBegin(), selectionEnd() - selectionBegin());
}

std::string TextEditState::selectedUtf8() const {
    return codePointsToUtf8(selectedText());
}

// What of `s` fits: no line breaks in single-line text, and no more than the limit allows
// beside the text that stays.
std::u32string TextEditState::fitted(std::u32string_view s) const {
    std::u32string out;
    for (char32_t c : s) {
        // Dropping the carriage return turns a CR LF pair into a plain line feed.
        if (c == U'\r') continue;
        if (c == U'\n' && !multiline_) continue;
        out += c;
    }
    if (maxLength_ >= 0) {
        // Selected text is about to be replaced and does not count: with a limit of 10, 8 code
        // points and 3 of them selected, 5 stay and 5 more fit. The excess is cut from the end.
        const std::size_t kept = text_.size() - (selectionEnd() - selectionBegin());
        const std::size_t room =
            static_cast<std::size_t>(maxLength_) > kept ? static_cast<std::size_t>(maxLength_) - kept : 0;
        if (out.size() > room) out.resize(room);
    }
    return out;
}

void TextEditState::eraseSelection() {
    if (!hasSelection()) return;
    const std::size_t b = selectionBegin();
    text_.erase(b, selectionEnd() - b);
    cursor_ = anchor_ = b;
    changed_ = true;
}

void TextEditState::replaceSelection(std::u32string_view s) {
    const std::u32string add = fitted(s);
    eraseSelection();
    text_.insert(cursor_, add);
    cursor_ += add.size();
    anchor_ = cursor_;
    if (!add.empty()) changed_ = true;
}

void TextEditState::replaceSelection(std::string_view utf8) {
    replaceSelection(utf8ToCodePoints(utf8));
}

void TextEditState::insertText(std::string_view utf8) {
    replaceSelection(utf8ToCodePoints(utf8));
}

void TextEditState::setCursor(std::size_t index, bool select) {
    cursor_ = std::min(index, text_.size());
    if (!select) anchor_ = cursor_;
}

void TextEditState::selectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
}

// In "ab  cd" the caret goes from 6 to 4 and then to 0. wordRight skips the word first and the
// blanks after it, so from 0 it stops at 4, the start of the next word.
std::size_t TextEditState::wordLeft() const {
    std::size_t i = cursor_;
    while (i > 0 && !wordChar(text_[i - 1]))
        --i;
    while (i > 0 && wordChar(text_[i - 1]))
        --i;
    return i;
}

std::size_t TextEditState::wordRight() const {
    std::size_t i = cursor_;
    while (i < text_.size() && wordChar(text_[i]))
        ++i;
    while (i < text_.size() && !wordChar(text_[i]))
        ++i;
    return i;
}

bool TextEditState::applyKey(Key key, bool shift, bool ctrl) {
    switch (key) {
    case Key::Left:
        if (hasSelection() && !shift)
            setCursor(selectionBegin(), false);
        else
            setCursor(ctrl ? wordLeft() : (cursor_ > 0 ? cursor_ - 1 : 0), shift);
        return true;
    case Key::Right:
        if (hasSelection() && !shift)
            setCursor(selectionEnd(), false);
        else
            setCursor(ctrl ? wordRight() : cursor_ + 1, shift);
        return true;
    case Key::Backspace:
        // Moving the caret while the anchor stays selects what is to go, so one erase serves
        // characters and words. At the start of the text nothing is selected and nothing erased.
        if (!hasSelection() && cursor_ > 0) setCursor(ctrl ? wordLeft() : cursor_ - 1, true);
        eraseSelection();
        return true;
    case Key::Delete:
        if (!hasSelection() && cursor_ < text_.size()) setCursor(ctrl ? wordRight() : cursor_ + 1, true);
        eraseSelection();
        return true;
    case Key::Return:
    case Key::KeypadEnter:
        if (!multiline_) return false;
        replaceSelection(std::u32string_view(U"\n"));
        return true;
    default:
        break;
    }
    if (!ctrl) return false;
    switch (key) {
    case Key::A:
        selectAll();
        return true;
    case Key::C:
        // Password text is not copied, yet the key still counts as handled.
        if (!password_ && hasSelection()) Clipboard::setText(selectedUtf8());
        return true;
    case Key::X:
        if (password_ || !hasSelection()) return true;
        Clipboard::setText(selectedUtf8());
        eraseSelection();
        return true;
    case Key::V:
        replaceSelection(std::string_view(Clipboard::text()));
        return true;
    default:
        return false;
    }
}

} // namespace platform
