// The CPU cost of a GUI pass (layout, hit testing, drawing into the draw lists, recording) per
// control, at 1,000 and 10,000 controls: the cost per control should stay flat, and a pass of
// 1,000 controls should take a small part of a 60 fps frame (16.7 ms).
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_GuiPassVisible)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiPassVisibleNoRecord)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiPassScrolledLists)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
