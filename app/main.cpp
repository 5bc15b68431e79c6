// The atlas: builds the authored scene and runs the frame loop, in a window or headless.
#include "app/AuthoredScene.h"
#include "app/Options.h"
#include "core/GV.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screenshot.h"
#include "platform/system/Application.h"
#include "platform/scene/FrameLoop.h"
#include "platform/storage/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr long kDefaultHeadlessFrames = 300;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int Run(const atlas::Options& options) {
    if (!options.dataDir.empty()) platform::DataFolder::setPath(options.dataDir);
    if (!options.config.empty() && !platform::RunConfig::loadFile(options.config)) return 1;
    platform::Log::message("Data folder: " + platform::DataFolder::path());

    bool headless = options.headless || !HasDisplay();
    if (!headless) {
        platform::Log::warning("No window in this build yet: running headless");
        headless = true;
    }
    const long frames = options.frames.value_or(kDefaultHeadlessFrames);

    // Drawing needs a GL context; without one the frame loop still runs, and a screenshot fails.
    auto gl = platform::GlContext::createHeadless(kWidth, kHeight);
    KES::GV::get();
    atlas::BuildAuthoredScene();
    platform::FrameLoop loop;
    bool screenshotWritten = true;
    if (gl) {
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [&] {
            if (platform::Screenshot::pending()) screenshotWritten = platform::Screenshot::processPending();
            gl->present();
        };
    }
    for (long i = 0; i < frames && !platform::Application::quitRequested(); ++i) {
        if (i + 1 == frames && !options.screenshot.empty()) {
            if (gl) platform::Screenshot::capture(options.screenshot);
            else screenshotWritten = false;
        }
        loop.runFrame(platform::FrameClock::fixedStep());
    }
    platform::Log::message("Ran " + std::to_string(frames) + " frames headless");
    if (!options.screenshot.empty() && (!screenshotWritten || frames == 0)) {
        platform::Log::error("Screenshot not written: " + options.screenshot);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = atlas::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "atlas: %s\n%s", error.c_str(), atlas::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(atlas::UsageText(), stdout);
        return 0;
    }
    return Run(*options);
}
