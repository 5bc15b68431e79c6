// The environment editor's frame page in one full GUI pass at 1280 x 720: 20 keys on the strip
// and 116 selected structures (the brain's count), each with its row of 20 key cells, every
// section unfolded. Measured beside the same number of plain buttons drawn straight through the
// GUI layer in a scroll view of the same size, in the same run (bench/SameRun.h); both passes
// draw the same number of buttons, and the ratio should stay at 1.5 or below.
#include "GuiShellBench.h"
#include "RatioLast.h"

#include "annotation/GUI_ENVIRONMENT.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kKeys = 20;
constexpr int kStructures = 116;

struct Shell : bench::GuiShell {
    GUI_TIMELINE* player = nullptr;
    GUI_ENVIRONMENT* editor = nullptr;
    std::vector<std::shared_ptr<KES::ObjDat>> structures;

    Shell() {
        KES::GV::Rebuild();
        player = object->addComponent<GUI_TIMELINE>().get();
        editor = object->addComponent<GUI_ENVIRONMENT>().get();
        Start();
        auto& stage = KES::GV::get().STAGEs.main;
        stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        for (int i = 0; i < kStructures; ++i) {
            auto od = std::make_shared<KES::ObjDat>();
            od->informacion =
                std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("E_" + std::to_string(i));
            od->informacion->nameTRANSLATED.TransMsg = "Region " + std::to_string(i);
            od->Initialize(od.get());
            stage.GOs.InPlay.Add(od);
            od->AdH.Select();
            structures.push_back(od);
        }
        for (int k = 0; k < kKeys; ++k)
            player->CopyStageToKey(k);
        stage.TIMELINE.KeyCount = kKeys;
        stage.TIMELINE.CurrK_index = 0;
        stage.TIMELINE.CurrK = stage.TIMELINE.timekeys[0];
        player->CountTotalDuration();
        player->PropagateAllEvents();
        editor->stage = GUI_ENVIRONMENT::enviroment_stage::frame;
        editor->menu_timeline = editor->menu_key = editor->menu_caption = editor->menu_indicator =
            editor->menu_models = true;
        bar->Set_ExtensionInterface(&extension->IF_EXT_ENVIRONMENT);
    }
};

int Buttons(const platform::GuiPassRecord& pass) {
    int n = 0;
    for (const auto& c : pass.controls)
        n += c.kind == platform::GuiControlKind::Button;
    return n;
}

// The same number of plain buttons in one window with a scroll view of the panel's size.
void PlainButtons(platform::GuiContext& gui, int count, float contentHeight) {
    using platform::Gui;
    platform::Input::beginFrame();
    gui.beginPass(1280, 720);
    Gui::window(300, {32, 0, 300, 720}, [&](int) {
        const auto scroll = Gui::beginScrollView({0, 40, 320, 690}, {0, 0}, {0, 0, 300, contentHeight});
        (void)scroll;
        for (int i = 0; i < count; ++i)
            Gui::button(
                {static_cast<float>(i % kKeys) * 15.0f, static_cast<float>(i / kKeys) * 20.0f, 14, 12}, "");
        Gui::endScrollView();
    });
    gui.endPass();
}

void BM_FramePageAgainstPlainButtons(benchmark::State& state) {
    Shell shell;
    shell.gui.makeCurrent();
    for (int i = 0; i < 3; ++i)
        shell.Pass();
    const int ours = Buttons(shell.gui.recorder().last());
    platform::GuiContext reference({{}, true});
    reference.makeCurrent();
    PlainButtons(reference, ours, shell.editor->h);
    const int theirs = Buttons(reference.recorder().last());
    shell.gui.makeCurrent();
    if (ours < kStructures * kKeys || theirs != ours) {
        state.SkipWithError(
            ("the passes differ: " + std::to_string(ours) + " and " + std::to_string(theirs) + " buttons")
                .c_str());
        return;
    }
    bench::compare(
        state, [&] { shell.Pass(); },
        [&] {
            reference.makeCurrent();
            PlainButtons(reference, ours, shell.editor->h);
            shell.gui.makeCurrent();
        },
        3);
    state.counters["buttons"] = ours;
    bench::RatioLast::note("frame_page_vs_plain_buttons", state.counters["ratio"]);
}

} // namespace

BENCHMARK(BM_FramePageAgainstPlainButtons)->Unit(benchmark::kMillisecond)->Iterations(30);
