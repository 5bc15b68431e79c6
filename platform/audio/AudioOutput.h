#pragma once
// The sound card, through SDL2: opened once by the program when it runs in a window; headless
// runs and machines without a device keep it closed and play nothing, timing clips only.
#include <cstdint>
#include <vector>

namespace platform {

class AudioOutput {
  public:
    static constexpr int kSampleRate = 22050; // mono, 16-bit

    // Opens the default output device; false (logged) when there is none.
    static bool open();
    static bool isOpen();
    static void close();
    // Replaces whatever is still queued by these samples; nothing while closed.
    static void play(const std::vector<int16_t>& samples);
};

} // namespace platform
