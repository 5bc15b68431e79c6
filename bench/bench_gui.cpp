// The CPU cost of a GUI pass (layout, hit testing, drawing into the draw lists, recording) per
// control, at 1,000 and 10,000 controls: the cost per control should stay flat, and a pass of
// 1,000 controls should take a small part of a 60 fps frame (16.7 ms). Beside them, in the same
// run and interleaved, raw Dear ImGui with the same controls in the same windows (the same font
// file and size, the skin's rounding, borders and padding, labels wrapped at their width), and
// its list clipper on the same scrolled lists.
#include "ImGuiReference.h"
#include "SameRun.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Gui;
using platform::GuiRect;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::vector<std::string> captions(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back("Item " + std::to_string(i));
    return out;
}

// Every control on the screen: a grid of buttons and labels over ten windows.
void gridPass(const std::vector<std::string>& text) {
    const int n = static_cast<int>(text.size());
    const int perWindow = n / 10;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perWindow))));
    const float cell = 250.0f / static_cast<float>(columns);
    for (int w = 0; w < 10; ++w) {
        const GuiRect rect{static_cast<float>((w % 5) * 256), static_cast<float>((w / 5) * 360), 250.0f,
                           350.0f};
        Gui::window(200 + w, rect, [&](int) {
            for (int i = 0; i < perWindow; ++i) {
                const GuiRect r{static_cast<float>(i % columns) * cell,
                                20.0f + static_cast<float>(i / columns) * cell, cell, cell};
                const std::string& caption = text[static_cast<std::size_t>(w * perWindow + i)];
                if (i % 2)
                    Gui::button(r, caption);
                else
                    Gui::label(r, caption);
            }
        });
    }
}

// Long lists: ten windows, each a scroll view of rows, most of them scrolled out of sight.
void listPass(const std::vector<std::string>& text) {
    const int n = static_cast<int>(text.size());
    const int perWindow = n / 10;
    for (int w = 0; w < 10; ++w) {
        const GuiRect rect{static_cast<float>((w % 5) * 256), static_cast<float>((w / 5) * 360), 250.0f,
                           350.0f};
        Gui::window(300 + w, rect, [&](int) {
            Gui::beginScrollView({0, 20, 250, 330}, {0, 0}, {0, 0, 230, perWindow * 22.0f});
            for (int i = 0; i < perWindow; ++i)
                Gui::button({0, i * 22.0f, 230, 20}, text[static_cast<std::size_t>(w * perWindow + i)]);
            Gui::endScrollView();
        });
    }
}

// The same lists through the rows helper, which draws only the rows in sight.
void listPassClipped(const std::vector<std::string>& text) {
    const int perWindow = static_cast<int>(text.size()) / 10;
    for (int w = 0; w < 10; ++w) {
        const GuiRect rect{static_cast<float>((w % 5) * 256), static_cast<float>((w / 5) * 360), 250.0f,
                           350.0f};
        Gui::window(300 + w, rect, [&](int) {
            Gui::beginScrollView({0, 20, 250, 330}, {0, 0}, {0, 0, 230, perWindow * 22.0f});
            Gui::rows({0, 0, 230, 22}, perWindow, 1, [&](int i, const GuiRect& r) {
                Gui::button({r.x, r.y, r.width, 20}, text[static_cast<std::size_t>(w * perWindow + i)]);
            });
            Gui::endScrollView();
        });
    }
}

template <void (*Pass)(const std::vector<std::string>&)>
void runPasses(benchmark::State& state, bool recording) {
    const int n = static_cast<int>(state.range(0));
    const auto text = captions(n);
    platform::GuiContext gui({{}, recording});
    platform::Input::reset();
    platform::Input::setMousePosition({400.0f, 300.0f});
    for (auto _ : state) {
        platform::Input::beginFrame();
        gui.beginPass(kWidth, kHeight);
        Pass(text);
        gui.endPass();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_control"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GuiPassVisible(benchmark::State& state) {
    runPasses<gridPass>(state, true);
}
void BM_GuiPassVisibleNoRecord(benchmark::State& state) {
    runPasses<gridPass>(state, false);
}
void BM_GuiPassScrolledLists(benchmark::State& state) {
    runPasses<listPass>(state, true);
}

void beginReferenceWindow(int w) {
    const std::string title = "Window " + std::to_string(w);
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>((w % 5) * 256), static_cast<float>((w / 5) * 360)));
    ImGui::SetNextWindowSize(ImVec2(250.0f, 350.0f));
    ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings);
}

void referenceGrid(const std::vector<std::string>& text) {
    const int n = static_cast<int>(text.size());
    const int perWindow = n / 10;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perWindow))));
    const float cell = 250.0f / static_cast<float>(columns);
    for (int w = 0; w < 10; ++w) {
        beginReferenceWindow(w);
        for (int i = 0; i < perWindow; ++i) {
            ImGui::SetCursorPos(ImVec2(static_cast<float>(i % columns) * cell,
                                       20.0f + static_cast<float>(i / columns) * cell));
            const std::string& caption = text[static_cast<std::size_t>(w * perWindow + i)];
            if (i % 2)
                ImGui::Button(caption.c_str(), ImVec2(cell, cell));
            else {
                // The skin's labels wrap at their width.
                ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + cell);
                ImGui::TextUnformatted(caption.c_str(), caption.c_str() + caption.size());
                ImGui::PopTextWrapPos();
            }
        }
        ImGui::End();
    }
}

void referenceLists(const std::vector<std::string>& text) {
    const int perWindow = static_cast<int>(text.size()) / 10;
    for (int w = 0; w < 10; ++w) {
        beginReferenceWindow(w);
        ImGui::SetCursorPos(ImVec2(0.0f, 20.0f));
        ImGui::BeginChild("rows", ImVec2(250.0f, 330.0f));
        ImGuiListClipper clipper;
        clipper.Begin(perWindow, 22.0f);
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
                ImGui::Button(text[static_cast<std::size_t>(w * perWindow + i)].c_str(),
                              ImVec2(230.0f, 20.0f));
        ImGui::EndChild();
        ImGui::End();
    }
}

// Ours without recording (as the atlas runs) against the reference, per control.
template <void (*Ours)(const std::vector<std::string>&), void (*Reference)(const std::vector<std::string>&)>
void compareWithImGui(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto text = captions(n);
    platform::GuiContext gui({{}, false});
    bench::ImGuiReference reference(kWidth, kHeight);
    platform::Input::reset();
    platform::Input::setMousePosition({400.0f, 300.0f});
    bench::compare(
        state,
        [&] {
            platform::Input::beginFrame();
            gui.beginPass(kWidth, kHeight);
            Ours(text);
            gui.endPass();
        },
        [&] { reference.pass([&] { Reference(text); }); }, 20, n);
}

void BM_GuiGrid_vs_ImGui(benchmark::State& state) {
    compareWithImGui<gridPass, referenceGrid>(state);
}
void BM_GuiScrolledList_vs_ImGuiClipper(benchmark::State& state) {
    compareWithImGui<listPassClipped, referenceLists>(state);
}

} // namespace

BENCHMARK(BM_GuiGrid_vs_ImGui)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiScrolledList_vs_ImGuiClipper)->Arg(10000)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiPassVisible)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiPassVisibleNoRecord)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiPassScrolledLists)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
