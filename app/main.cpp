// The atlas: builds the authored scene and runs the frame loop, in a window or headless.
#include "app/AuthoredScene.h"
#include "app/Options.h"
#include "core/GV.h"
#include "core/TransLocales.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screenshot.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiLoop.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

    const bool headless = options.headless || !HasDisplay();
    // Drawing needs a GL context; without one the frame loop still runs, and a screenshot fails.
    auto gl = headless ? platform::GlContext::createHeadless(kWidth, kHeight)
                       : platform::GlContext::createWindow("Atlas", kWidth, kHeight);
    if (!headless && !gl) return 1;
    std::optional<platform::GuiContext> gui;
    if (gl) gui.emplace();

    // The system shows Spanish or English; a system in Spanish gets Spanish texts.
    KES::GV::get().USER.Language = platform::SystemInfo::systemLanguage() == platform::SystemLanguage::Spanish
                                       ? platform::SystemLanguage::Spanish
                                       : platform::SystemLanguage::English;
    const auto& settings = platform::SettingsStore::instance();
    KES::TRANS_lib::Set_locales(settings.hasKey("AvailableLocales")
                                    ? std::optional<std::string>(settings.getString("AvailableLocales"))
                                    : std::nullopt);
    atlas::BuildAuthoredScene();
    platform::FrameLoop loop;
    std::optional<platform::ScriptPlayer> player;
    if (!options.inputScript.empty()) {
        player.emplace(platform::InputScript::load(options.inputScript));
        if (gui) player->setCaptionLocator(platform::GuiLoop::captionLocator(*gui));
    }
    if (gui) platform::GuiLoop::attach(loop, *gui, {player ? &*player : nullptr, !headless});

    bool screenshotWritten = true;
    if (gl) {
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [&] {
            if (platform::Screenshot::pending()) screenshotWritten = platform::Screenshot::processPending();
            gl->present();
        };
    }

    // Headless runs a fixed number of frames at the fixed step (long enough for a script); a window
    // runs on real time until it is closed or the frame count is reached.
    long frames = options.frames.value_or(headless ? kDefaultHeadlessFrames : -1);
    if (headless && player && !options.frames) frames = std::max<long>(frames, player->frameCount() + 1);
    if (!headless) platform::FrameClock::setFixedStep(0);
    auto last = std::chrono::steady_clock::now();
    long ran = 0;
    for (; (frames < 0 || ran < frames) && !platform::Application::quitRequested(); ++ran) {
        if (ran + 1 == frames && !options.screenshot.empty()) {
            if (gl)
                platform::Screenshot::capture(options.screenshot);
            else
                screenshotWritten = false;
        }
        auto now = std::chrono::steady_clock::now();
        loop.runFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    platform::Log::message("Ran " + std::to_string(ran) + (headless ? " frames headless" : " frames"));
    if (!options.screenshot.empty() && (!screenshotWritten || ran == 0)) {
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
