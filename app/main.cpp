// The atlas: builds the authored scene and runs the frame loop, in a window or headless.
#include "app/AuthoredScene.h"
#include "app/Options.h"
#include "core/GV.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/scene/FrameLoop.h"
#include "platform/storage/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr long kDefaultHeadlessFrames = 300;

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

    KES::GV::get();
    atlas::BuildAuthoredScene();
    platform::FrameLoop loop;
    for (long i = 0; i < frames; ++i) loop.runFrame(platform::FrameClock::fixedStep());
    platform::Log::message("Ran " + std::to_string(frames) + " frames headless");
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
