// One full GUI pass of the GUI controller at 1280 x 720 (focus upkeep, stage frame, scaling,
// window manager, cursor, tooltip) with the browser's home in the side panel, drawn by the
// browser panel itself: 200 cards in two grid sections, each a background, a thumbnail and a
// caption, in its kinetic scroll view. Cards out of sight are laid out but not drawn. Measured
// beside raw Dear ImGui drawing the same controls at the same places and clips in the same run
// (bench/ImGuiReplay.h, bench/SameRun.h); the GUI layer's own grid of 1,000 controls is timed
// alone beside it.
// Beside it, the dissection pass with both toolbars expanded (all 21 buttons shown, captions,
// emphasis) and one visibility walk, against raw Dear ImGui drawing the same rows in two windows
// in the same run: the ratio should stay at 2 or below.
// And the puzzle pass: 100 pieces of 50 bound points each, a forced nearness check and sort every
// run and every icon drawn, against raw Dear ImGui drawing 100 textured buttons in one window in
// the same run: the ratio should stay at 2 or below.
#include "GuiReferenceGrid.h"
#include "GuiShellBench.h"
#include "ImGuiReference.h"

#include "annotation/GUI_LabelsRenderer.h"
#include "browser/GUI_BROWSER.h"
#include "composition/AtlasEnvironment.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_SHORTCUTS.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>
#include <vector>

using platform::Gui;
using platform::GuiRect;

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

// The browser pass against raw Dear ImGui, alternating in one process; per_card_us is the pass's
// cost spread over the 200 cards of the page.
void BM_BrowserHomeAgainstImGui(benchmark::State& state) {
    Shell shell;
    bench::AgainstImGui(state, shell);
    state.counters["per_card_us"] = state.counters["ours_us"] / kCards;
    bench::Headlines::add("browser home pass / raw Dear ImGui, same controls", state.counters["ratio"].value);
}

// The dissection screen with both bars open: every button forced to show, every third emphasised.
struct ToolbarShell {
    platform::GuiContext gui{{{}, false}};
    GUI_BAR* bar = nullptr;
    int buttons = 0;

    ToolbarShell() {
        platform::SystemInfo::setScreen(kWidth, kHeight, 96);
        auto& scene = platform::Scene::current();
        auto object = scene.createObject("GUI");
        object->addComponent<GUI_STYLES>();
        bar = object->addComponent<GUI_BAR>().get();
        object->addComponent<GUI_TOOLTIP>();
        object->addComponent<GUI_LabelsRenderer>();
        object->addComponent<GUI_CURSOR>();
        object->addComponent<GUI_KEYBOARD>();
        object->addComponent<GUI_FLASH>();
        auto controller = object->addComponent<GUI_CONTROLLER>();
        object->addComponent<GUI_EXTENSION>();
        auto camera = scene.createObject("Main Camera");
        camera->addComponent<platform::Camera>()->isMain = true;
        camera->addComponent<AccionActual>();
        scene.start();
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        for (UIBar* b : {&bar->LeftBar, &bar->RightBar})
            for (const auto& g : b->UIGroups)
                for (const auto& button : g->UIbutts) {
                    if (!button) continue;
                    const bool emphasis = (buttons++ % 3) == 0;
                    button->VisibilityConditions.set([emphasis](const KES::FxArgs& e) {
                        if (const auto* f = dynamic_cast<const UIBFx*>(&e)) {
                            f->B->active = true;
                            f->B->enfatized = emphasis;
                        }
                    });
                }
        bar->LeftBar.expanded = bar->RightBar.expanded = true;
        bar->CheckVisibilities();
        platform::Input::reset();
        platform::Input::setMousePosition({600.0f, 400.0f});
        for (int i = 0; i < 40; ++i)
            Pass(); // the bars grow to their full width
    }
    ~ToolbarShell() { platform::Scene::reset(); }
    void Pass() {
        platform::Input::beginFrame();
        gui.beginPass(kWidth, kHeight);
        bar->CheckVisibilities();
        platform::Scene::current().runGuiPass();
        gui.endPass();
    }
};

// The same rows in raw Dear ImGui: per row an invisible button, a highlight on every third, an
// icon and a caption, in two scrolling windows of the bars' sizes.
void ReferenceBars(const std::vector<std::string>& captions, ImTextureID icon) {
    const int rows[2] = {11, 10};
    int n = 0;
    for (int w = 0; w < 2; ++w) {
        ImGui::SetNextWindowPos(ImVec2(w ? kWidth - 200.0f : 0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(200.0f, static_cast<float>(kHeight)));
        ImGui::Begin(w ? "right" : "left", nullptr,
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar);
        ImGui::BeginChild("rows");
        for (int i = 0; i < rows[w]; ++i, ++n) {
            const float y = static_cast<float>(i) * 42.0f;
            ImGui::PushID(n);
            if (n % 3 == 0) {
                ImGui::SetCursorPos(ImVec2(0.0f, y));
                ImGui::Image(icon, ImVec2(200.0f, 32.0f));
            }
            ImGui::SetCursorPos(ImVec2(0.0f, y));
            ImGui::InvisibleButton("row", ImVec2(200.0f, 32.0f));
            ImGui::SetCursorPos(ImVec2(2.0f, y + 2.0f));
            ImGui::Image(icon, ImVec2(28.0f, 28.0f));
            ImGui::SetCursorPos(ImVec2(34.0f, y + 2.0f));
            ImGui::TextUnformatted(captions[static_cast<std::size_t>(n)].c_str());
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::End();
    }
}

void BM_ToolbarsAgainstImGui(benchmark::State& state) {
    ToolbarShell shell;
    bench::ImGuiReference reference(kWidth, kHeight);
    std::vector<std::string> captions;
    for (int i = 0; i < 21; ++i)
        captions.push_back("Caption " + std::to_string(i));
    const auto ours = [&] { shell.Pass(); };
    const auto theirs = [&] { reference.pass([&] { ReferenceBars(captions, ImTextureID(1)); }); };
    bench::compare(state, ours, theirs, 20);
    state.counters["buttons"] = shell.buttons;
    state.counters["drawn"] = shell.bar->LeftBar.ActiveCount + shell.bar->RightBar.ActiveCount;
}

// A puzzle scene: 100 pieces around the camera's target, each with 50 bound points in reach.
struct PuzzleShell : bench::GuiShell {
    GUI_SHORTCUTS* shortcuts = nullptr;
    std::shared_ptr<platform::Texture> picture = Thumbnail(120);

    PuzzleShell() {
        auto* browser = object->addComponent<GUI_BROWSER>().get();
        shortcuts = object->addComponent<GUI_SHORTCUTS>().get();
        Start();
        platform::Scene::current().find("Main Camera")->transform.position = {0, 0, -20};
        auto& stage = KES::Pack::STAGEs().main;
        stage.CAMARA.CurrentOrthoSize = 10;
        stage.CAMARA.WorldSpaceCameraPos = {0, 0, -20};
        stage.PUZZLE.puzzle_alias = "bench";
        auto div = std::make_shared<KES::BROWSER_lib::bw_div>();
        for (int i = 0; i < 100; ++i) {
            auto item = std::make_shared<KES::BROWSER_lib::bw_item>();
            item->id = std::to_string(i);
            item->img.img_texture = picture;
            item->AE = std::make_shared<KES::ENVIRONMENT_lib::ATLAS_Environment>("P" + item->id);
            item->AE->StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
            item->AE->puzzle_extracted = true;
            const float x = static_cast<float>(i % 10) - 4.5f, y = static_cast<float>(i / 10) - 4.5f;
            item->AE->ShortCuts_CameraCenter = {x, y, static_cast<float>(i % 7)};
            for (int p = 0; p < 50; ++p)
                item->AE->BoundPoints_Random.emplace_back(x + 0.01f * static_cast<float>(p), y, 0.0f);
            div->items.push_back(item);
        }
        stage.PUZZLE.puzzle_div = div;
        browser->fw->createpuzzle = true;
        browser->interfaz = KES::BROWSER_lib::bw_framework_interfaz::puzzle;
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::puzzle);
        bar->Set_ExtensionInterface(&extension->IF_EXT_BROWSER);
        platform::Input::setMousePosition({10.0f, 10.0f});
        for (int i = 0; i < 25; ++i)
            PuzzlePass(); // the icons fade in
    }
    void PuzzlePass() {
        shortcuts->forzarChequeoDeDistancia = true;
        Pass();
    }
    int Drawn() const {
        int n = 0;
        for (const auto& item : KES::Pack::STAGEs().main.PUZZLE.puzzle_div->items)
            n += item->shortcuts_rendered;
        return n;
    }
};

void ReferenceIcons(ImTextureID icon) {
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(kWidth), static_cast<float>(kHeight)));
    ImGui::Begin("icons", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar);
    for (int i = 0; i < 100; ++i) {
        ImGui::PushID(i);
        ImGui::SetCursorPos(
            ImVec2(100.0f + static_cast<float>(i % 10) * 100.0f, 20.0f + static_cast<float>(i / 10) * 60.0f));
        ImGui::ImageButton(icon, ImVec2(40.0f, 40.0f));
        ImGui::PopID();
    }
    ImGui::End();
}

void BM_PuzzlePassAgainstImGui(benchmark::State& state) {
    PuzzleShell shell;
    bench::ImGuiReference reference(kWidth, kHeight);
    const auto ours = [&] { shell.PuzzlePass(); };
    const auto theirs = [&] { reference.pass([&] { ReferenceIcons(ImTextureID(1)); }); };
    // Timed as the program runs it: the recorder is on only under a script.
    shell.gui.recorder().setEnabled(false);
    bench::compare(state, ours, theirs, 20);
    state.counters["icons_drawn"] = shell.Drawn();
}

} // namespace

BENCHMARK(BM_ToolbarsAgainstImGui)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(BM_ReferenceGrid1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllerPassWithBrowserHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserHomeAgainstImGui)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PuzzlePassAgainstImGui)->Unit(benchmark::kMicrosecond)->Iterations(40);
