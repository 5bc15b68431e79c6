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
#include "platform/base/LogFile.h"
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr long kDefaultHeadlessFrames = 300;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kLogFile = "atlas.log";

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// One line on stderr for a refused option; the caller exits non-zero.
bool Refuse(const std::string& option, const std::string& value, const std::string& why) {
    platform::Log::error("atlas: " + option + " " + value + ": " + why);
    return false;
}

// The data folder must take the run's files, the given one or the default.
bool UseDataFolder(const atlas::Options& options) {
    const bool given = !options.dataDir.empty();
    const std::string folder = given ? options.dataDir : platform::DataFolder::path();
    if (auto why = platform::DataFolder::prepare(folder))
        return Refuse(given ? "--data-dir" : "data folder", folder, *why);
    if (given) platform::DataFolder::setPath(options.dataDir);
    return true;
}

// The terminal shows warnings and errors unless --verbose; the file in the data folder has all.
// The sink is the log's until the returned guard goes.
class RunLog {
  public:
    explicit RunLog(const atlas::Options& options) {
        const auto level = options.verbose ? platform::LogLevel::Message : platform::LogLevel::Warning;
        platform::Log::setConsoleLevel(level);
        const std::string path = platform::DataFolder::path() + "/" + kLogFile;
        auto opened = platform::LogFile::open(path, level);
        if (!opened) {
            platform::Log::warning("No log file: " + opened.error);
            return;
        }
        file_ = std::move(opened.value);
        platform::Log::setSink(file_.get());
        std::fprintf(stderr, "atlas: the whole log is in %s\n", path.c_str());
    }
    // The run's log file; null when it could not be opened.
    platform::LogFile* file() const { return file_.get(); }
    ~RunLog() {
        if (file_) platform::Log::setSink(nullptr);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

  private:
    std::unique_ptr<platform::LogFile> file_;
};

// The files the options name, checked before anything runs; false after one refusal line.
bool CheckNamedFiles(const atlas::Options& options, std::optional<platform::ScriptPlayer>& player) {
    // The reader names the file and the reason itself.
    if (!options.config.empty() && !platform::RunConfig::loadFile(options.config)) return false;
    if (!options.screenshot.empty()) {
        if (auto why = platform::Screenshot::checkTarget(options.screenshot))
            return Refuse("--screenshot", options.screenshot, *why);
    }
    if (!options.inputScript.empty()) {
        auto script = platform::InputScript::load(options.inputScript);
        if (script.refused()) return false; // the reason is logged once by the reader
        player.emplace(std::move(script));
    }
    return true;
}

void PublishGraphicsFacts(platform::GlContext& gl) {
    KES::GUI_lib::InstallConsoleGuiDrawer();
    platform::SystemInfo::setGraphicsShaderLevel(gl.shadingLanguageLevel());
    gl.publishDisplayModes();
    platform::DeviceInfo::setGraphicsDeviceName(gl.rendererName());
    platform::DeviceInfo::GraphicsFacts facts;
    if (auto vendor = gl.vendorName(); !vendor.empty()) facts.vendor = vendor;
    if (auto version = gl.versionText(); !version.empty()) facts.version = version;
    if (int size = gl.maxTextureSize(); size > 0) facts.maxTextureSize = size;
    platform::DeviceInfo::setGraphicsFacts(std::move(facts));
}

// The system shows Spanish or English; a system in Spanish gets Spanish texts.
void ChooseLanguage() {
    KES::GV::get().USER.Language = platform::SystemInfo::systemLanguage() == platform::SystemLanguage::Spanish
                                       ? platform::SystemLanguage::Spanish
                                       : platform::SystemLanguage::English;
    const auto& settings = platform::SettingsStore::instance();
    KES::TRANS_lib::Set_locales(settings.hasKey("AvailableLocales")
                                    ? std::optional<std::string>(settings.getString("AvailableLocales"))
                                    : std::nullopt);
}

// The edition, and the pack builder, which walks the browser once the first scene is up and
// then ends the run.
void SetUpLoader(const atlas::Options& options) {
    auto* object = platform::Scene::current().find("LOADER");
    const auto loader = object ? object->getComponent<LOADER_Script>() : nullptr;
    if (!loader) return;
    loader->OFFLINEMODE = options.offline;
    if (options.buildOfflinePack) {
        loader->simulate_users_clicks = true;
        loader->QuitAfterBuild = true;
    }
}

// What the command line asks for at start besides the start-up chain.
bool StartAskedContent(const atlas::Options& options) {
    if (options.request) {
        platform::Scene::current().start(); // the network host exists from here on
        atlas::StartRequest(*options.request);
    }
    if (!options.composition.empty() && !atlas::StartComposition(options.composition)) return false;
    if (!options.image2d.empty()) atlas::StartImage2D(options.image2d);
    // The components declare their developer fields when the scene starts.
    if (!options.sets.empty()) {
        platform::Scene::current().start();
        (void)atlas::ApplyDeveloperSets(options.sets);
    }
    return true;
}

// The --screenshot of the run: the last frame, whether the frame limit or a quit (the toolbar's
// exit, a closed window) ends the run.
class FinalScreenshot {
  public:
    FinalScreenshot(std::string path, bool canDraw) : path_(std::move(path)), canDraw_(canDraw) {}
    // Asks for the capture of the frame being run, once.
    void ask() {
        if (path_.empty() || asked_) return;
        asked_ = true;
        if (canDraw_) {
            platform::Screenshot::capture(path_);
            return;
        }
        platform::Log::error("Screenshot not written: " + path_ + ": no GL context to read the screen from");
        written_ = false;
    }
    // Writes the capture asked for, and the frame a quit ends on; called just before a frame is
    // presented and once after the last frame.
    void writeDue() {
        if (platform::Application::quitRequested()) ask();
        if (platform::Screenshot::pending()) written_ = platform::Screenshot::processPending() && written_;
    }
    // False when a screenshot was asked for on the command line and not written.
    bool finish(long ran) {
        if (path_.empty()) return true;
        // A failed write was reported where it failed; only a capture that never ran is told here.
        if (ran == 0 || !asked_) {
            platform::Log::error("Screenshot not written: " + path_ + ": no frame was run");
            return false;
        }
        return written_;
    }

  private:
    std::string path_;
    bool canDraw_;
    bool asked_ = false;
    bool written_ = true;
};

// Headless runs a fixed number of frames (long enough for a script); a window runs until it
// is closed or the frame count is reached. Frames last the measured wall-clock time, so that
// network time-outs and waits keep to real seconds; --fixed-step makes runs reproducible.
long RunFrames(platform::FrameLoop& loop, const atlas::Options& options, bool headless,
               const std::optional<platform::ScriptPlayer>& player, FinalScreenshot& shot) {
    long frames = options.frames.value_or(headless ? kDefaultHeadlessFrames : -1);
    if (headless && player && !options.frames) frames = std::max<long>(frames, player->frameCount() + 1);
    platform::FrameClock::setFixedStep(options.fixedStep ? platform::FrameClock::kDefaultFixedStep : 0);
    auto last = std::chrono::steady_clock::now();
    long ran = 0;
    const auto scriptFailed = [&player] { return player && player->failed(); };
    for (; (frames < 0 || ran < frames) && !platform::Application::quitRequested() && !scriptFailed();
         ++ran) {
        if (ran + 1 == frames) shot.ask();
        auto now = std::chrono::steady_clock::now();
        loop.runFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    // A failed script ends the run too: its last frame shows where it stopped.
    if (scriptFailed()) shot.ask();
    shot.writeDue();
    return ran;
}

int Run(const atlas::Options& options) {
    if (!UseDataFolder(options)) return 1;
    const RunLog log(options);
    std::optional<platform::ScriptPlayer> player;
    if (!CheckNamedFiles(options, player)) return 1;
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
    platform::GuiContext gui(platform::GuiContext::Options{{}, player.has_value()});
    if (gl) PublishGraphicsFacts(*gl);

    ChooseLanguage();
    atlas::BuildAuthoredScene();
    SetUpLoader(options);
    if (!StartAskedContent(options)) return 1;

    platform::FrameLoop loop;
    if (player) player->setCaptionLocator(platform::GuiLoop::captionLocator(gui));
    if (player) player->setFormHandler(atlas::RunDeveloperCommand);
    if (player && log.file()) {
        log.file()->keepLines();
        player->setLogSearch([file = log.file()](std::string_view text) { return file->holds(text); });
    }
    platform::GuiLoop::attach(loop, gui, {player ? &*player : nullptr, !headless});
    FinalScreenshot shot(options.screenshot, gl != nullptr);
    if (gl) {
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [&] {
            shot.writeDue();
            gl->present();
            gl->applyFullScreenWish();
        };
    }
    const long ran = RunFrames(loop, options, headless, player, shot);
    platform::AudioOutput::close();
    platform::Log::message("Ran " + std::to_string(ran) + (headless ? " frames headless" : " frames") +
                           " in " + std::to_string(platform::FrameClock::time()) + " s of frame time");
    const bool shotWritten = shot.finish(ran);
    // A wait of the input script that passed its limit was logged where it failed.
    return shotWritten && !(player && player->failed()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = atlas::ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "atlas: %s\n%s", options.error.c_str(), atlas::UsageText());
        return 2;
    }
    if (options.value.help) {
        std::fputs(atlas::UsageText(), stdout);
        return 0;
    }
    return Run(options.value);
}
