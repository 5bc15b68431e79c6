#pragma once
// Screenshots to PNG or JPEG files, chosen by the name (".png", ".jpg" or ".jpeg", any case).
// capture() asks for one; the picture is taken once the frame is drawn, GUI included, when the
// owner of the window calls processPending() just before it presents the frame. Folders are
// never made: the file's folder must exist.
#include "platform/gfx/Image.h"

#include <optional>
#include <string>

namespace platform {

class Screenshot {
  public:
    // Why a screenshot cannot be written to `path` (its name or its folder), or nullopt when it
    // can be tried.
    static std::optional<std::string> checkTarget(const std::string& path);

    // Queues a capture of the screen into `path`.
    static void capture(std::string path);
    static bool pending();
    // Writes every queued capture from the screen as it is now. False (with one log error per
    // file, saying why) when there is no context or a file cannot be written; the queue is emptied.
    static bool processPending();
    // Reads the screen (or the active render texture) now and writes it; false with a log error.
    static bool captureNow(const std::string& path);
    // Encodes `image` as the name asks and writes it; false with one log error saying why.
    static bool writeImage(const std::string& path, const Image& image);
    // Forgets queued captures.
    static void reset();
};

} // namespace platform
