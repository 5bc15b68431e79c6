#pragma once
// Plays an input script into Input, one script frame per frame. `atlas --input-script FILE`
// plays one; tests play their own.
#include "platform/input/InputScript.h"

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

class ScriptPlayer {
  public:
    // Finds the pointer position (pixels, origin bottom left) of the control captioned so.
    using CaptionLocator = std::function<std::optional<glm::vec2>(std::string_view caption)>;
    // Carries out "set" (with the value) and "run" (value empty) lines for the developer form.
    using FormHandler = std::function<void(const ScriptEvent& event)>;
    // Whether a line of the run's log holds the text.
    using LogSearch = std::function<bool(std::string_view text)>;

    explicit ScriptPlayer(InputScript script);

    // Without a locator, clicks by caption are skipped with a warning.
    void setCaptionLocator(CaptionLocator locator) { locator_ = std::move(locator); }
    // Without a handler, "set" and "run" lines are skipped with a warning.
    void setFormHandler(FormHandler handler) { form_ = std::move(handler); }
    // Without it, a "waitfor log" fails at once.
    void setLogSearch(LogSearch search) { logSearch_ = std::move(search); }
    // Applies the next frame's events; call it after Input::beginFrame(). False (and nothing
    // applied) once every frame was played.
    bool playFrame();
    bool finished() const { return next_ >= script_.frames().size(); }
    // A "waitfor" passed its frame limit (one log error); nothing more is played.
    bool failed() const { return failed_; }
    std::size_t framesPlayed() const { return next_; }
    // The most frames the script takes: its frames and the limit of each wait.
    std::size_t frameCount() const { return frameCount_; }

  private:
    void apply(const ScriptEvent& event);
    void moveToCaption(const ScriptEvent& event);
    // Plays one frame of a wait: false while it goes on.
    bool waitOver(const ScriptEvent& wait);

    InputScript script_;
    CaptionLocator locator_;
    FormHandler form_;
    LogSearch logSearch_;
    std::size_t next_ = 0;
    std::size_t frameCount_ = 0;
    int waited_ = 0;
    bool captionMissing_ = false;
    bool failed_ = false;
};

} // namespace platform
