// One full GUI pass of the GUI controller at 1280 x 720 (focus upkeep, stage frame, scaling,
// window manager, cursor, tooltip) with the browser's home in the side panel: 200 cards in two
// sections, each a background, a picture and a caption, in a kinetic scroll view. Cards out of
// sight are laid out but not drawn. Measured beside the reference grid of 1,000 controls of the
// GUI layer, in the same run: the pass should cost no more than the reference.
#include "annotation/GUI_LabelsRenderer.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/GUI_CURSOR.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Gui;
using platform::GuiRect;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCards = 200;
constexpr float kPanelWidth = 420, kCardHeight = 96, kHeading = 32;

// The browser's home until the browser panel draws it: two sections of cards in the side panel.
class BrowserHome : public platform::Component {
  public:
    GUI_CONTROLLER* controller = nullptr;
    DragHelper DH;
    std::vector<std::string> captions;
    float contentHeight = 0;

    void onCreate() override {
        for (int i = 0; i < kCards; ++i)
            captions.push_back("Card " + std::to_string(i) + " of the home page");
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs&) { Cards(); });
    }
    void onGui() override {
        const GuiRect window{80, 0, kPanelWidth, static_cast<float>(kHeight)};
        Gui::window(
            500, window,
            [this, window](int) {
                DH.RECT_EXT = {0, 40, kPanelWidth, window.height - 40};
                DH.RECT_int = {0, 0, kPanelWidth - 20, contentHeight};
                DH.RECT_ACTIVE = DH.RECT_EXT.moved(window.position());
                controller->DraggableScrollView(DH);
            },
            {}, controller->GSS->w_ext);
    }
    void Cards() {
        const auto& styles = *controller->GSS;
        const float top = DH.ScrollV2.y, bottom = top + DH.RECT_EXT.height;
        float y = 0;
        for (int section = 0; section < 2; ++section) {
            if (y + kHeading > top && y < bottom)
                Gui::label({8, y, kPanelWidth - 36, kHeading}, section ? "Atlas" : "Featured",
                           styles.h3_left);
            y += kHeading;
            for (int i = 0; i < kCards / 2; ++i, y += kCardHeight) {
                const GuiRect card{8, y + 4, kPanelWidth - 36, kCardHeight - 8};
                if (card.yMax() <= top || card.y >= bottom) continue; // laid out, not drawn
                Gui::box(card, {}, styles.bw_item_style2_bg);
                Gui::drawTexture({card.x + 8, card.y + 8, 72, 72},
                                 controller->GUI_FOLDERthumbs.pimg[0].get());
                Gui::label({card.x + 88, card.y + 8, card.width - 96, 72},
                           captions[static_cast<std::size_t>(section * kCards / 2 + i)],
                           styles.bw_item_style2_txt);
            }
        }
        contentHeight = y;
    }
};

void BM_ControllerPassWithBrowserHome(benchmark::State& state) {
    platform::SystemInfo::setScreen(kWidth, kHeight, 96);
    platform::GuiContext gui({{}, true});
    auto& scene = platform::Scene::current();
    auto object = scene.createObject("GUI");
    object->addComponent<GUI_STYLES>();
    object->addComponent<GUI_BAR>()->LEFT_windowRectangle = {0, 0, 80, static_cast<float>(kHeight)};
    object->addComponent<GUI_TOOLTIP>();
    object->addComponent<GUI_LabelsRenderer>();
    object->addComponent<GUI_CURSOR>();
    auto controller = object->addComponent<GUI_CONTROLLER>();
    controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    object->addComponent<BrowserHome>()->controller = controller.get();
    scene.createObject("Main Camera")->addComponent<platform::Camera>()->isMain = true;
    scene.start();
    platform::Input::reset();
    platform::Input::setMousePosition({300.0f, 300.0f});
    for (auto _ : state) {
        platform::Input::beginFrame();
        gui.beginPass(kWidth, kHeight);
        scene.runGuiPass();
        gui.endPass();
    }
    state.counters["controls_drawn"] = static_cast<double>(gui.recorder().last().controls.size());
    platform::Scene::reset();
}

// The GUI layer's reference: a grid of 1,000 buttons and labels over ten windows.
void BM_ReferenceGrid1000(benchmark::State& state) {
    std::vector<std::string> text;
    for (int i = 0; i < 1000; ++i)
        text.push_back("Item " + std::to_string(i));
    platform::GuiContext gui({{}, true});
    platform::Input::reset();
    platform::Input::setMousePosition({400.0f, 300.0f});
    const int columns = 10;
    const float cell = 25.0f;
    for (auto _ : state) {
        platform::Input::beginFrame();
        gui.beginPass(kWidth, kHeight);
        for (int w = 0; w < 10; ++w) {
            const GuiRect rect{static_cast<float>((w % 5) * 256), static_cast<float>((w / 5) * 360), 250,
                               350};
            Gui::window(200 + w, rect, [&](int) {
                for (int i = 0; i < 100; ++i) {
                    const GuiRect r{static_cast<float>(i % columns) * cell,
                                    20.0f + static_cast<float>(i / columns) * cell, cell, cell};
                    const std::string& caption = text[static_cast<std::size_t>(w * 100 + i)];
                    if (i % 2)
                        Gui::button(r, caption);
                    else
                        Gui::label(r, caption);
                }
            });
        }
        gui.endPass();
    }
}

} // namespace

BENCHMARK(BM_ReferenceGrid1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllerPassWithBrowserHome)->Unit(benchmark::kMillisecond);
