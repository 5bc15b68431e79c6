#pragma once
// Keeps every GUI call of the pass being run, and the last finished pass, so that tests and
// scripted input find "the button captioned X" without looking at pixels.
#include "platform/gui/GuiRecord.h"

#include <optional>
#include <string_view>

namespace platform {

class GuiRecorder {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    void beginPass(int64_t frame);
    // The finished pass's order, ids, focus and tooltip; then it becomes last().
    void endPass(GuiPassRecord summary);
    // nullptr while recording is off.
    GuiRecord* add(GuiRecord record);

    const GuiPassRecord& current() const { return current_; }
    const GuiPassRecord& last() const { return last_; }

    // In the last finished pass: the last call of that kind with that caption (the one drawn on
    // top), or nullptr.
    const GuiRecord* find(GuiControlKind kind, std::string_view caption) const;
    // Any clickable kind (buttons, repeat buttons, toggles) with that caption; failing that, with
    // a picture of that name.
    const GuiRecord* findClickable(std::string_view caption) const;
    const GuiRecord* findNamed(std::string_view name) const;
    // Pointer position (pixels, origin bottom left) on the centre of the clickable control
    // captioned so in the last pass, the last drawn whose centre its clipping shows; failing
    // that, on such a label (a card's caption), then on a clickable control showing a picture of
    // that name; nullopt when there is none. `screenHeight`
    // flips y.
    std::optional<glm::vec2> pointerOn(std::string_view caption, int screenHeight) const;

  private:
    bool enabled_ = true;
    GuiPassRecord current_;
    GuiPassRecord last_;
};

} // namespace platform
