// An idle frame of the start screen, headless at 1280 x 720: the atlas's own scene and GUI run
// through the frame loop (update, scene drawn, GUI pass drawn, presented) with nothing happening,
// against the reference: a clear and the same controls (the ones the start screen's GUI pass
// recorded, at the same places with the same captions) drawn by raw Dear ImGui through its
// OpenGL 3 backend, then presented the same way. Before the figure, both sides must draw the same
// number of controls and put something on the screen. Interleaved in rounds (bench/SameRun.h);
// `ratio` is ours over the reference in wall time, `ours_cpu_ms` / `ref_cpu_ms` the main thread's
// processor time a frame.
#include "BenchSetup.h"
#include "SameRun.h"
#include "app/AuthoredScene.h"
#include "core/GV.h"
#include "gui/ConsoleGuiDrawer.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gui/FontBank.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiLoop.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"

#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Both the recording run and the measured run go through this many frames first, so the controls
// are taken from a settled screen and the timing starts from one.
constexpr int kSettleFrames = 60;

double ThreadSeconds() {
    // The thread's own processor clock leaves out time spent asleep or waiting and the work of
    // other threads, so its figure can be well below the wall time of the same frame.
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the reference draws for one recorded control, in screen pixels.
struct Control {
    platform::GuiControlKind kind;
    // Corners are used as they stand by the reference, whose window starts at (0, 0) and has the
    // size of the screen.
    platform::GuiRect screen;
    std::string caption;
};

// Keeps the recorded kinds that the reference has a drawing for. Any other kind is dropped here,
// so it counts neither in the list nor in the number that build() must reach.
bool Drawn(platform::GuiControlKind kind) {
    using K = platform::GuiControlKind;
    switch (kind) {
    case K::WindowBegin:
    case K::Button:
    case K::RepeatButton:
    case K::Label:
    case K::Box:
    case K::TextField:
    case K::PasswordField:
    case K::TextArea:
    case K::Toggle:
    case K::Texture:
    case K::HorizontalSlider:
    case K::VerticalSlider:
        return true;
    default:
        return false;
    }
}

// Copies kind, place and caption by value, in recorded order, so the list can outlive the
// recording context. The order matters because later controls are painted over earlier ones.
std::vector<Control> ControlsOf(const platform::GuiPassRecord& pass) {
    std::vector<Control> out;
    for (const auto& r : pass.controls)
        if (Drawn(r.kind)) out.push_back({r.kind, r.screen, r.caption});
    return out;
}

// Raw Dear ImGui: its own context, the GUI's regular font at the skin's size, the OpenGL 3
// backend; each control where the start screen put it.
class ImGuiStartScreen {
  public:
    explicit ImGuiStartScreen(std::vector<Control> controls) : controls_(std::move(controls)) {
        // The context found here is put back after the constructor, each frame and the destructor,
        // so code outside this class keeps the Dear ImGui context it had.
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        // A null name stops Dear ImGui from reading or writing its settings file, which would add
        // disk work and carry state from one run to the next.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // No platform backend feeds this context, so the display size and time step are set by
        // hand; NewFrame needs both. The size equals the viewport, so one unit is one pixel.
        io.DisplaySize = ImVec2(kWidth, kHeight);
        io.DeltaTime = 1.0f / 60.0f;
        const platform::GuiStyle& button = platform::Gui::skin().button;
        // If the font file cannot be loaded the built-in font takes its place, so the atlas has a
        // font to draw the captions with.
        if (!io.Fonts->AddFontFromFileTTF(platform::FontBank::kRegularPath, button.fontSize))
            io.Fonts->AddFontDefault();
        ready_ = ImGui_ImplOpenGL3_Init("#version 330 core");
        ImGui::SetCurrentContext(previous_);
    }
    // The backend keeps its data in the current Dear ImGui context and frees GL objects, so this
    // context is made current first and the backend goes before the context. The GL context must
    // still be alive as well.
    ~ImGuiStartScreen() {
        ImGui::SetCurrentContext(context_);
        if (ready_) ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    // The object owns a Dear ImGui context; a copy would destroy the same one twice.
    ImGuiStartScreen(const ImGuiStartScreen&) = delete;
    ImGuiStartScreen& operator=(const ImGuiStartScreen&) = delete;

    bool ready() const { return ready_; }
    // Number of controls the last build() went through, 0 before the first frame.
    int drawnLast() const { return drawn_; }

    // One whole reference frame, the counterpart of one runFrame() on the other side. The clear is
    // to opaque black, which CoveredPixels() relies on. The backend's NewFrame comes before Dear
    // ImGui's own, and Render() must close the frame before its draw data is read.
    void frame(platform::GlContext& gl) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.screenFramebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ImGui::SetCurrentContext(context_);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        build();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        ImGui::SetCurrentContext(previous_);
        gl.present();
    }

  private:
    void build() {
        // Position and size apply to the next Begin(), so they have to be set before it. The
        // window covers the screen without decoration or background, leaving just the controls
        // visible.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
        ImGui::Begin("screen", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        drawn_ = 0;
        int id = 0;
        for (const Control& c : controls_) {
            const ImVec2 a(c.screen.x, c.screen.y),
                b(c.screen.x + c.screen.width, c.screen.y + c.screen.height);
            const ImVec2 size(c.screen.width, c.screen.height);
            // Captions can be empty or repeat, and Dear ImGui derives a button's identity from its
            // label; the running number keeps the identities apart.
            ImGui::PushID(id++);
            // Widgets are laid out at the cursor, so it is moved to the recorded corner each time
            // in place of the automatic flow.
            ImGui::SetCursorScreenPos(a);
            using K = platform::GuiControlKind;
            switch (c.kind) {
            case K::WindowBegin:
                draw->AddRectFilled(a, b, IM_COL32(40, 40, 48, 230), 4.0f);
                break;
            case K::Button:
            case K::RepeatButton:
            case K::Toggle:
                // A toggle is drawn as a plain button too. The click result is ignored, since the
                // window takes no input.
                ImGui::Button(c.caption.c_str(), size);
                break;
            case K::Texture:
                // The font atlas stands in for the recorded picture: one textured rectangle of the
                // same size, without loading the picture itself.
                draw->AddImage(ImGui::GetIO().Fonts->TexID, a, b);
                break;
            case K::Box:
            case K::TextField:
            case K::PasswordField:
            case K::TextArea:
            case K::HorizontalSlider:
            case K::VerticalSlider:
                draw->AddRectFilled(a, b, IM_COL32(60, 60, 70, 255), 3.0f);
                // The filled box is only the background; its caption is drawn by the text branch
                // below. A label goes straight to that branch and gets no box.
                [[fallthrough]];
            default:
                // The wrap position is measured from the window's left edge. The window sits at x
                // = 0, so the control's right edge in screen pixels can be passed unchanged: a
                // control at x = 100, 200 wide, wraps at 300.
                ImGui::PushTextWrapPos(c.screen.x + c.screen.width);
                ImGui::TextUnformatted(c.caption.c_str(), c.caption.c_str() + c.caption.size());
                ImGui::PopTextWrapPos();
                break;
            }
            ImGui::PopID();
            ++drawn_;
        }
        ImGui::End();
    }

    std::vector<Control> controls_;
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    bool ready_ = false;
    int drawn_ = 0;
};

// Counts the pixels with any colour other than black. Alpha is ignored because the clear sets it
// to 1, so a frame that was merely cleared gives 0.
long CoveredPixels() {
    const platform::Image image = platform::ReadBack::readImage();
    long n = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        n += image.rgba[i] != 0 || image.rgba[i + 1] != 0 || image.rgba[i + 2] != 0;
    return n;
}

void BM_IdleStartFrame_vs_ImGui(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    bench::UseBenchSecrets();
    // mkdtemp replaces the six X's inside the string itself, so after the call `folder` holds the
    // real name, which is used for the data path and for the removal at the end.
    std::string folder = (std::filesystem::temp_directory_path() / "atlas-bench-start-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    platform::DataFolder::setPath(folder);
    {
        // Declared first in this block, so it is destroyed last: the GUI contexts, the loop and
        // the reference all go while the GL context still exists.
        auto gl = platform::GlContext::createHeadless(kWidth, kHeight);
        if (!gl) {
            state.SkipWithError("no headless GL context");
            return;
        }
        KES::GUI_lib::InstallConsoleGuiDrawer();
        KES::GV::Rebuild();
        platform::Scene::reset();
        // First with the recorder, to learn what the start screen draws; then as the atlas runs.
        std::vector<Control> controls;
        {
            platform::GuiContext recording({{}, true});
            atlas::BuildAuthoredScene();
            platform::FrameLoop loop;
            platform::GuiLoop::attach(loop, recording, {nullptr, false});
            loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
            loop.onPresent = [&] { gl->present(); };
            for (int i = 0; i < kSettleFrames; ++i)
                loop.runFrame(platform::FrameClock::fixedStep());
            // Taken from the last settled pass and stored outside the inner block, because the
            // recording context ends with that block.
            controls = ControlsOf(recording.recorder().last());
            // The scene is emptied here and the globals are rebuilt below, so the second build
            // starts afresh and does not add to the first one's objects.
            platform::Scene::reset();
        }
        KES::GV::Rebuild();
        // This run has the recorder switched off, so the timed frames do not pay for recording.
        platform::GuiContext gui({{}, false});
        atlas::BuildAuthoredScene();
        platform::FrameLoop loop;
        platform::GuiLoop::attach(loop, gui, {nullptr, false});
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [&] { gl->present(); };
        for (int i = 0; i < kSettleFrames; ++i)
            loop.runFrame(platform::FrameClock::fixedStep());
        // One step of the same loop that was settled above, with the same fixed time step, so
        // timed frames continue from that state.
        const auto ours = [&] { loop.runFrame(platform::FrameClock::fixedStep()); };

        ImGuiStartScreen reference(controls);
        if (!reference.ready()) {
            state.SkipWithError("the ImGui OpenGL 3 backend did not start");
            return;
        }
        const auto theirs = [&] { reference.frame(*gl); };
        // The pixels are counted right after each side has drawn: the reference clears the screen
        // framebuffer, so ours have to be read before it runs.
        ours();
        const long oursCovered = CoveredPixels();
        theirs();
        const long theirsCovered = CoveredPixels();
        // An empty list would make the comparison meaningless, and a side that leaves the screen
        // black has not done the work being timed.
        if (controls.empty() || reference.drawnLast() != static_cast<int>(controls.size()) ||
            oursCovered == 0 || theirsCovered == 0) {
            state.SkipWithError("the two sides do not draw the same controls");
            return;
        }
        bench::compare(state, ours, theirs, 10);
        // The `ratio` counter is read back here, so this has to follow the comparison.
        bench::Headlines::add("idle start frame / clear + raw Dear ImGui", state.counters["ratio"].value);
        // Averages 20 frames and turns seconds into milliseconds: 0.05 s of processor time over 20
        // frames gives 2.5 ms a frame. It runs apart from the wall-time comparison, so neither
        // measurement includes the other.
        const auto cpuPerFrame = [](auto frame) {
            const double start = ThreadSeconds();
            for (int i = 0; i < 20; ++i)
                frame();
            return (ThreadSeconds() - start) / 20 * 1e3;
        };
        state.counters["ours_cpu_ms"] = cpuPerFrame(ours);
        state.counters["ref_cpu_ms"] = cpuPerFrame(theirs);
        state.counters["controls"] = static_cast<double>(controls.size());
        state.counters["ours_covered"] = static_cast<double>(oursCovered);
        state.counters["ref_covered"] = static_cast<double>(theirsCovered);
        // The scene is emptied while the GL context and the GUI are still there, before the
        // block's locals are destroyed.
        platform::Scene::reset();
    }
    platform::Log::setSink(nullptr);
    // Comes after the block, when the scene and GUI that ran with this data folder are gone.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IdleStartFrame_vs_ImGui)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
