#pragma once
// Switches of the running application: the quit request that the frame loop reads, and
// settings that a desktop build only records (sleep time-out, frame-rate target, running in
// the background).
namespace platform {

class Application {
  public:
    // The version of this platform layer, reported beside the application's own.
    static constexpr const char* kEngineVersion = "1.0.0";
    // Asks the frame loop to stop after the current frame.
    static void requestQuit();
    static bool quitRequested();

    // Recorded only: a desktop has no screen-sleep control of ours.
    static int sleepTimeout();
    static void setSleepTimeout(int value);
    // -1 means as fast as the display allows.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool runInBackground();
    static void setRunInBackground(bool on);

    // No quit requested, sleep time-out 0, frame-rate target -1, background running off.
    static void reset();
};

} // namespace platform
