#pragma once
// Screenshots to PNG files. capture() asks for one; the picture is taken once the frame is
// drawn, GUI included, when the owner of the window calls processPending() just before it
// presents the frame.
#include <string>

namespace platform {

class Screenshot {
  public:
    // Queues a capture of the screen into `path` (folders are made as needed).
    static void capture(std::string path);
    static bool pending();
    // Writes every queued capture from the screen as it is now. False (with a log error per
    // file) when there is no context or a file cannot be written; the queue is emptied.
    static bool processPending();
    // Reads the screen (or the active render texture) now and writes it; false with a log error.
    static bool captureNow(const std::string& path);
    // Forgets queued captures.
    static void reset();
};

} // namespace platform
