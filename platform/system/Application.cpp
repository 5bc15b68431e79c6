/*
 * Holds the application's switches in one file-local record that the static accessors read and
 * write directly, without locking. reset() replaces the whole record, so a field added to State
 * returns to its initializer with no further code.
 */
#include "platform/system/Application.h"

namespace platform {
namespace {
struct State {
    bool quit = false;
    int sleepTimeout = 0;
    int targetFrameRate = -1;
    bool runInBackground = false;
};
State state;
} // namespace

void Application::requestQuit() {
    state.quit = true;
}
bool Application::quitRequested() {
    return state.quit;
}
int Application::sleepTimeout() {
    return state.sleepTimeout;
}
void Application::setSleepTimeout(int value) {
    state.sleepTimeout = value;
}
int Application::targetFrameRate() {
    return state.targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    state.targetFrameRate = fps;
}
bool Application::runInBackground() {
    return state.runInBackground;
}
void Application::setRunInBackground(bool on) {
    state.runInBackground = on;
}
void Application::reset() {
    state = State{};
}

} // namespace platform
