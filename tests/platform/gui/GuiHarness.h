#pragma once
// Runs GUI passes frame by frame with scripted input, for the GUI tests: a fresh platform, a
// recording GUI context on the shipped style sheet and icons, and a screen of a fixed size.
#include "platform/gui/GuiContext.h"
#include "platform/input/ScriptPlayer.h"

#include <functional>
#include <memory>
#include <string_view>

namespace atlas::test {

class GuiHarness {
  public:
    explicit GuiHarness(int width = 640, int height = 480);
    ~GuiHarness();

    platform::GuiContext& gui() { return *gui_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // One frame: input of the frame (the script's next frame, if any), then one GUI pass.
    void frame(const std::function<void()>& draw);
    // Plays the script to its end, one frame each, then `extra` frames more.
    void play(std::string_view script, const std::function<void()>& draw, int extra = 1);
    const platform::GuiPassRecord& last() const { return gui_->recorder().last(); }
    const platform::GuiRecord* find(platform::GuiControlKind kind, std::string_view caption) const;
    // Pointer coordinates (origin bottom left) of a screen point (origin top left).
    glm::vec2 pointerAt(glm::vec2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }

  private:
    int width_, height_;
    std::unique_ptr<platform::GuiContext> gui_;
    std::unique_ptr<platform::ScriptPlayer> player_;
};

} // namespace atlas::test
