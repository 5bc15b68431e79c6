#pragma once
// The editing state of the text control that holds the keyboard: its text, the caret and the
// selection (from the anchor to the caret), the length limit, and the edits keys make.
// Positions count code points.
#include "platform/input/Key.h"

#include <string>
#include <string_view>

namespace platform {

class TextEditState {
  public:
    // A text past the limit is cut to it; single-line texts lose their line breaks.
    void reset(std::u32string text, bool multiline, int maxLength, bool password);
    const std::u32string& text() const { return text_; }
    std::string utf8() const;
    std::size_t cursor() const { return cursor_; }
    std::size_t anchor() const { return anchor_; }
    bool multiline() const { return multiline_; }
    bool password() const { return password_; }

    bool hasSelection() const { return cursor_ != anchor_; }
    std::size_t selectionBegin() const { return std::min(cursor_, anchor_); }
    std::size_t selectionEnd() const { return std::max(cursor_, anchor_); }
    std::u32string selectedText() const;
    std::string selectedUtf8() const;
    // Puts `s` in place of the selection (or at the caret), cut to fit the limit.
    void replaceSelection(std::u32string_view s);
    void replaceSelection(std::string_view utf8);
    // With `select` the anchor stays and the selection grows or shrinks.
    void setCursor(std::size_t index, bool select);
    void selectAll();

    // The edits of a key press (caret moves, deletions, select all, copy, cut, paste, line
    // break in multi-line text). Home, End, Up and Down need the layout: the control does
    // them. False for keys that edit nothing.
    bool applyKey(Key key, bool shift, bool ctrl);
    void insertText(std::string_view utf8);
    // Whether the last change altered the text (not only the caret).
    bool textChanged() const { return changed_; }
    void clearChanged() { changed_ = false; }

  private:
    void eraseSelection();
    std::size_t wordLeft() const;
    std::size_t wordRight() const;
    std::u32string fitted(std::u32string_view s) const;

    std::u32string text_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    bool multiline_ = false;
    bool password_ = false;
    int maxLength_ = -1;
    bool changed_ = false;
};

} // namespace platform
