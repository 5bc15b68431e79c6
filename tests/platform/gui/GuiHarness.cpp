/*
 * Drives a GUI context through whole frames in a fixed order, with input taken from a script while
 * one is playing.
 */
#include "GuiHarness.h"

#include "platform/base/FrameClock.h"
#include "platform/gui/TextLayout.h"
#include "platform/input/Clipboard.h"
#include "platform/input/Input.h"
#include "support/platform/FreshPlatform.h"

namespace atlas::test {

GuiHarness::GuiHarness(int width, int height) : width_(width), height_(height) {
    resetPlatform();
    platform::Clipboard::reset();
    platform::TextLayout::setFixedAdvance(std::nullopt);
    gui_ = std::make_unique<platform::GuiContext>();
}

// The context goes first, while the platform state it ran on is still in place; as a plain member
// it would outlive this body.
GuiHarness::~GuiHarness() {
    gui_.reset();
    platform::TextLayout::setFixedAdvance(std::nullopt);
    resetPlatform();
}

void GuiHarness::frame(const std::function<void()>& draw) {
    platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
    platform::Input::beginFrame();
    // Scripted input goes in after the input frame opens and before the pass, so the pass of the
    // same frame sees it.
    if (player_) player_->playFrame();
    gui_->beginPass(width_, height_);
    if (draw) draw();
    gui_->endPass();
}

void GuiHarness::play(std::string_view script, const std::function<void()>& draw, int extra) {
    player_ = std::make_unique<platform::ScriptPlayer>(platform::InputScript::parse(script, "test script"));
    // Captions are looked up among recorded controls, so a control must have been drawn in an
    // earlier frame before a script can click it by caption.
    player_->setCaptionLocator(
        [this](std::string_view caption) { return gui_->recorder().pointerOn(caption, height_); });
    while (!player_->finished())
        frame(draw);
    // The extra frames then run without a script.
    player_.reset();
    for (int i = 0; i < extra; ++i)
        frame(draw);
}

const platform::GuiRecord* GuiHarness::find(platform::GuiControlKind kind, std::string_view caption) const {
    return gui_->recorder().find(kind, caption);
}

} // namespace atlas::test
