// One full GUI pass of the GUI controller at 1280 x 720 (focus upkeep, stage frame, scaling,
// window manager, cursor, tooltip) with the browser's home in the side panel, drawn by the
// browser panel itself: 200 cards in two grid sections, each a background, a thumbnail and a
// caption, in its kinetic scroll view. Cards out of sight are laid out but not drawn. Measured
// beside the reference grid of 1,000 controls of the GUI layer in the same run (bench/SameRun.h):
// the ratio should stay at 1.0 or below.
#include "GuiShellBench.h"

#include "browser/GUI_BROWSER.h"
#include "platform/gfx/Texture.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCards = 200;

std::shared_ptr<platform::Texture> Thumbnail(uint8_t shade) {
    auto t = std::make_shared<platform::Texture>(128, 128, false);
    t->fill({shade, static_cast<uint8_t>(255 - shade), 128, 255});
    t->apply();
    return t;
}

// The browser's home: two grid sections of 100 titled cards with thumbnails.
std::shared_ptr<KES::BROWSER_lib::bw_framework> HomePage() {
    auto page = std::make_shared<KES::BROWSER_lib::bw_framework>();
    page->url = "bwm=0";
    page->interfaz = KES::BROWSER_lib::bw_framework_interfaz::browser;
    std::vector<std::shared_ptr<platform::Texture>> pictures;
    for (int i = 0; i < 8; ++i)
        pictures.push_back(Thumbnail(static_cast<uint8_t>(i * 30)));
    for (int s = 0; s < 2; ++s) {
        auto div = std::make_shared<KES::BROWSER_lib::bw_div>();
        div->style = KES::BROWSER_lib::bw_div_style::grid;
        div->title->SetAllMsg(s ? "Atlas" : "Featured");
        div->title->TransMsg = s ? "Atlas" : "Featured";
        for (int i = 0; i < kCards / 2; ++i) {
            auto item = std::make_shared<KES::BROWSER_lib::bw_item>();
            item->id = std::to_string(s * 100 + i);
            item->onclick = "bwg=" + item->id;
            const std::string title = "Card " + item->id + " of the home page";
            item->title->SetAllMsg(title);
            item->title->TransMsg = title;
            item->img.img_texture = pictures[static_cast<std::size_t>(i) % pictures.size()];
            div->items.push_back(item);
        }
        page->divs.push_back(div);
    }
    return page;
}

struct Shell : bench::GuiShell {
    GUI_BROWSER* browser = nullptr;

    Shell() {
        bar->LEFT_windowRectangle = {0, 0, 80, static_cast<float>(kHeight)};
        browser = object->addComponent<GUI_BROWSER>().get();
        browser->logo = Thumbnail(90);
        Start();
        browser->fw = HomePage();
        browser->interfaz = KES::BROWSER_lib::bw_framework_interfaz::browser;
        bar->Set_ExtensionInterface(&extension->IF_EXT_BROWSER);
    }
};

void BM_ControllerPassWithBrowserHome(benchmark::State& state) {
    Shell shell;
    for (int i = 0; i < 3; ++i)
        shell.Pass(); // the list's content height settles after its first passes
    for (auto _ : state)
        shell.Pass();
    state.counters["controls_drawn"] = static_cast<double>(shell.gui.recorder().last().controls.size());
    state.counters["cards_laid_out"] = kCards;
}

void BM_ReferenceGrid1000(benchmark::State& state) {
    const std::vector<std::string> text = bench::ReferenceCaptions();
    platform::GuiContext gui({{}, true});
    platform::Input::reset();
    platform::Input::setMousePosition({400.0f, 300.0f});
    for (auto _ : state)
        bench::ReferencePass(gui, text);
}

// The browser pass against the reference, alternating in one process; per_card_us is the pass's
// cost spread over the 200 cards of the page.
void BM_BrowserHomeAgainstReference(benchmark::State& state) {
    Shell shell;
    bench::AgainstReference(state, shell);
    state.counters["per_card_us"] = state.counters["ours_us"] / kCards;
}

} // namespace

BENCHMARK(BM_ReferenceGrid1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllerPassWithBrowserHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserHomeAgainstReference)->Unit(benchmark::kMillisecond)->Iterations(40);
