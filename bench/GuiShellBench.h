#pragma once
// The "GUI" object of the GUI benchmarks at 1280 x 720: the controller with the peers its pass
// draws with and the panel table; a benchmark adds its panels, then starts the scene. A pass is
// one full GUI pass of the scene; AgainstImGui times it beside raw Dear ImGui drawing the same
// controls at the same places in the same run.
#include "ImGuiReplay.h"
#include "SameRun.h"

#include "annotation/GUI_LabelsRenderer.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/GuiContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

struct GuiShell {
    platform::GuiContext gui{{{}, true}};
    std::shared_ptr<platform::SceneObject> object;
    GUI_BAR* bar = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    GUI_EXTENSION* extension = nullptr;

    GuiShell() {
        platform::SystemInfo::setScreen(1280, 720, 96);
        object = platform::Scene::current().createObject("GUI");
        object->addComponent<GUI_STYLES>();
        bar = object->addComponent<GUI_BAR>().get();
        object->addComponent<GUI_TOOLTIP>();
        object->addComponent<GUI_LabelsRenderer>();
        object->addComponent<GUI_CURSOR>();
        object->addComponent<GUI_KEYBOARD>();
        object->addComponent<GUI_FLASH>();
        controller = object->addComponent<GUI_CONTROLLER>().get();
        extension = object->addComponent<GUI_EXTENSION>().get();
    }
    ~GuiShell() { platform::Scene::reset(); }
    GuiShell(const GuiShell&) = delete;
    GuiShell& operator=(const GuiShell&) = delete;

    // After the panels are added: the scene starts in the dissection mode with every window bound.
    void Start() {
        auto& scene = platform::Scene::current();
        scene.createObject("Main Camera")->addComponent<platform::Camera>()->isMain = true;
        scene.start();
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        extension->Generate_InterfaceWindows();
        platform::Input::reset();
        platform::Input::setMousePosition({300.0f, 300.0f});
    }
    void Pass() {
        platform::Input::beginFrame();
        gui.beginPass(1280, 720);
        platform::Scene::current().runGuiPass();
        gui.endPass();
    }
};

// The shell's pass and raw Dear ImGui drawing what it drew alternating in one process, after
// three passes to settle. Both must draw the same controls: the replay draws every drawable
// control of our pass, and our pass records the same ones again before and after the timing
// (it is timed without recording, as the program runs).
inline void AgainstImGui(benchmark::State& state, GuiShell& shell) {
    shell.gui.makeCurrent();
    for (int i = 0; i < 3; ++i)
        shell.Pass();
    const ImGuiReplay replay(shell.gui.recorder().last());
    ImGuiReference reference(1280, 720);
    int drawn = 0;
    reference.pass([&] { drawn = replay.draw(); });
    const auto same = [&] {
        shell.Pass();
        return ImGuiReplay(shell.gui.recorder().last()).kinds() == replay.kinds();
    };
    if (replay.drawable() == 0 || drawn != replay.drawable() || !same()) {
        state.SkipWithError("raw Dear ImGui does not draw the controls of our pass");
        return;
    }
    const auto ours = [&] { shell.Pass(); };
    const auto theirs = [&] { reference.pass([&] { benchmark::DoNotOptimize(replay.draw()); }); };
    // Timed as the program runs it: the recorder is on only under a script.
    shell.gui.recorder().setEnabled(false);
    compare(state, ours, theirs, 5);
    shell.gui.recorder().setEnabled(true);
    if (!same()) state.SkipWithError("our pass drew other controls while timed");
    state.counters["controls"] = replay.drawable();
}

} // namespace bench
