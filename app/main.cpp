// The atlas: builds the authored scene and runs the frame loop, in a window or headless.
#include "app/AuthoredScene.h"
#include "app/DeveloperSettings.h"
#include "app/Options.h"
#include "app/StartComposition.h"
#include "app/StartImage2D.h"
#include "app/StartRequest.h"
#include "core/GV.h"
#include "core/LOADER_Script.h"
#include "core/TransLocales.h"
#include "gui/ConsoleGuiDrawer.h"
#include "platform/audio/AudioOutput.h"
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
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceInfo.h"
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

// One line on stderr for a refused option; the caller exits non-zero.
int Refuse(const std::string& option, const std::string& value, const std::string& why) {
    platform::Log::error("atlas: " + option + " " + value + ": " + why);
    return 1;
}

int Run(const atlas::Options& options) {
    if (!options.dataDir.empty()) {
        if (auto why = platform::DataFolder::prepare(options.dataDir))
            return Refuse("--data-dir", options.dataDir, *why);
        platform::DataFolder::setPath(options.dataDir);
    }
    // The reader names the file and the reason itself.
    if (!options.config.empty() && !platform::RunConfig::loadFile(options.config)) return 1;
    if (!options.screenshot.empty()) {
        if (auto why = platform::Screenshot::checkTarget(options.screenshot))
            return Refuse("--screenshot", options.screenshot, *why);
    }
    std::optional<platform::ScriptPlayer> player;
    if (!options.inputScript.empty()) {
        auto script = platform::InputScript::load(options.inputScript);
        if (script.refused()) return 1; // the reason is logged once by the reader
        player.emplace(std::move(script));
    }
    platform::Log::message("Data folder: " + platform::DataFolder::path());

    const bool headless = options.headless || !HasDisplay();
    // Drawing needs a GL context; without one the frame loop still runs, and a screenshot fails.
    auto gl = headless ? platform::GlContext::createHeadless(kWidth, kHeight)
                       : platform::GlContext::createWindow("Atlas", kWidth, kHeight);
    if (!headless && !gl) return 1;
    // Sounds only in a window; a machine without a sound card runs silent.
    if (!headless) (void)platform::AudioOutput::open();
    // The GUI pass runs without a GL context too (nothing is drawn): the start-up chain and
    // scripted clicks on captions work headless on any machine.
    // The recorder serves the scripted input's caption lookups; otherwise it only costs time.
    std::optional<platform::GuiContext> gui;
    gui.emplace(platform::GuiContext::Options{{}, player.has_value()});
    if (gl) {
        KES::GUI_lib::InstallConsoleGuiDrawer();
        platform::SystemInfo::setGraphicsShaderLevel(gl->shadingLanguageLevel());
        gl->publishDisplayModes();
        platform::DeviceInfo::setGraphicsDeviceName(gl->rendererName());
        platform::DeviceInfo::GraphicsFacts facts;
        if (auto vendor = gl->vendorName(); !vendor.empty()) facts.vendor = vendor;
        if (auto version = gl->versionText(); !version.empty()) facts.version = version;
        if (int size = gl->maxTextureSize(); size > 0) facts.maxTextureSize = size;
        platform::DeviceInfo::setGraphicsFacts(std::move(facts));
    }

    // The system shows Spanish or English; a system in Spanish gets Spanish texts.
    KES::GV::get().USER.Language = platform::SystemInfo::systemLanguage() == platform::SystemLanguage::Spanish
                                       ? platform::SystemLanguage::Spanish
                                       : platform::SystemLanguage::English;
    const auto& settings = platform::SettingsStore::instance();
    KES::TRANS_lib::Set_locales(settings.hasKey("AvailableLocales")
                                    ? std::optional<std::string>(settings.getString("AvailableLocales"))
                                    : std::nullopt);
    atlas::BuildAuthoredScene();
    if (auto* object = platform::Scene::current().find("LOADER"))
        if (auto loader = object->getComponent<LOADER_Script>()) loader->OFFLINEMODE = options.offline;
    // The pack builder walks the browser once the first scene is up, then ends the run.
    if (auto* object = platform::Scene::current().find("LOADER"))
        if (auto loader = object->getComponent<LOADER_Script>(); loader && options.buildOfflinePack) {
            loader->simulate_users_clicks = true;
            loader->QuitAfterBuild = true;
        }
    if (!options.request.empty()) {
        platform::Scene::current().start(); // the network host exists from here on
        std::string ignored;
        atlas::StartRequest(*atlas::ParseStartRequest(options.request, ignored));
    }
    if (!options.composition.empty() && !atlas::StartComposition(options.composition)) return 1;
    if (!options.image2d.empty()) atlas::StartImage2D(options.image2d);
    // The components declare their developer fields when the scene starts.
    if (!options.sets.empty()) {
        platform::Scene::current().start();
        (void)atlas::ApplyDeveloperSets(options.sets);
    }
    platform::FrameLoop loop;
    if (player && gui) player->setCaptionLocator(platform::GuiLoop::captionLocator(*gui));
    if (player) player->setFormHandler(atlas::RunDeveloperCommand);
    if (gui) platform::GuiLoop::attach(loop, *gui, {player ? &*player : nullptr, !headless});

    bool screenshotWritten = true;
    if (gl) {
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [&] {
            if (platform::Screenshot::pending()) screenshotWritten = platform::Screenshot::processPending();
            gl->present();
            gl->applyFullScreenWish();
        };
    }

    // Headless runs a fixed number of frames (long enough for a script); a window runs until it
    // is closed or the frame count is reached. Frames last the measured wall-clock time, so that
    // network time-outs and waits keep to real seconds; --fixed-step makes runs reproducible.
    long frames = options.frames.value_or(headless ? kDefaultHeadlessFrames : -1);
    if (headless && player && !options.frames) frames = std::max<long>(frames, player->frameCount() + 1);
    platform::FrameClock::setFixedStep(options.fixedStep ? platform::FrameClock::kDefaultFixedStep : 0);
    auto last = std::chrono::steady_clock::now();
    long ran = 0;
    for (; (frames < 0 || ran < frames) && !platform::Application::quitRequested(); ++ran) {
        if (ran + 1 == frames && !options.screenshot.empty()) {
            if (gl) {
                platform::Screenshot::capture(options.screenshot);
            } else {
                platform::Log::error("Screenshot not written: " + options.screenshot +
                                     ": no GL context to read the screen from");
                screenshotWritten = false;
            }
        }
        auto now = std::chrono::steady_clock::now();
        loop.runFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    platform::AudioOutput::close();
    platform::Log::message("Ran " + std::to_string(ran) + (headless ? " frames headless" : " frames") +
                           " in " + std::to_string(platform::FrameClock::time()) + " s of frame time");
    // A failed write was reported where it failed; only a capture that never ran is told here.
    if (!options.screenshot.empty() && ran == 0) {
        platform::Log::error("Screenshot not written: " + options.screenshot + ": no frame was run");
        return 1;
    }
    if (!options.screenshot.empty() && !screenshotWritten) return 1;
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
