// One full GUI pass of the GUI controller at 1280 x 720 with a page of 100 items in the page
// panel, drawn by the page panel itself: 40 texts, 30 pictures with two points each and 30
// tables of 4 columns and 3 rows, in its kinetic scroll view. Measured beside raw Dear ImGui
// drawing the same controls at the same places and clips in the same run (bench/ImGuiReplay.h,
// bench/SameRun.h): the goal is 1.5 or below.
#include "GuiShellBench.h"

#include "browser/GUI_HTML.h"
#include "browser/GUI_TABLEVIEWER.h"
#include "core/GUI_TRANSEDITOR.h"
#include "platform/gfx/Texture.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace KES::HTML_lib;

constexpr int kItems = 100;

std::shared_ptr<platform::Texture> Picture(uint8_t shade) {
    auto t = std::make_shared<platform::Texture>(256, 192, false);
    t->fill({shade, static_cast<uint8_t>(255 - shade), 128, 255});
    t->apply();
    return t;
}

std::shared_ptr<html_item> Item(int i, const std::vector<std::shared_ptr<platform::Texture>>& pictures) {
    const int kind = i % 10; // 4 texts, 3 pictures and 3 tables in every ten
    if (kind < 4) {
        auto item = std::make_shared<html_item>(html_type::text);
        item->text.SetAllMsg("Paragraph " + std::to_string(i) +
                             ": the bones of the foot by group, with their names.");
        item->textsize = kind == 0 ? html_textsize::h2 : html_textsize::h4;
        item->textpos = kind == 0 ? html_align::center : html_align::left;
        return item;
    }
    if (kind < 7) {
        auto item = std::make_shared<html_item>(html_type::image);
        item->img.push_back(
            {"pic" + std::to_string(i), pictures[static_cast<std::size_t>(i) % pictures.size()]});
        for (const glm::vec2 at : {glm::vec2(0.25f, 0.5f), glm::vec2(0.75f, 0.4f)}) {
            auto point = std::make_shared<bw_item_img_point>();
            point->point = at;
            point->text = std::make_shared<KES::TRANS_lib::TransHelper>();
            point->text->SetAllMsg("Point");
            item->img_points.push_back(point);
        }
        item->text.SetAllMsg("Picture " + std::to_string(i));
        return item;
    }
    auto item = std::make_shared<html_item>(html_type::table);
    auto& t = *item->table;
    t.AddColumn();
    t.AddRow();
    t.Title->SetAllMsg("Table " + std::to_string(i));
    for (auto& row : t.tr)
        for (auto& cell : row)
            cell->SetAllMsg("cell");
    return item;
}

struct Shell : bench::GuiShell {
    GUI_HTML* page = nullptr;

    Shell() {
        controller->GUI_TRANSEDITOR_Script = object->addComponent<GUI_TRANSEDITOR>().get();
        object->addComponent<GUI_TABLEVIEWER>();
        page = object->addComponent<GUI_HTML>().get();
        Start();
        std::vector<std::shared_ptr<platform::Texture>> pictures;
        for (int i = 0; i < 6; ++i)
            pictures.push_back(Picture(static_cast<uint8_t>(i * 40)));
        for (int i = 0; i < kItems; ++i)
            page->fw->items.push_back(Item(i, pictures));
        bar->Set_EasyInterface(&extension->IF_EXT_HTML_easy);
    }
};

void BM_PagePass(benchmark::State& state) {
    Shell shell;
    for (int i = 0; i < 3; ++i)
        shell.Pass(); // table heights settle after their first drawing
    for (auto _ : state)
        shell.Pass();
    state.counters["controls_drawn"] = static_cast<double>(shell.gui.recorder().last().controls.size());
    state.counters["items"] = kItems;
}

// The page pass against raw Dear ImGui, alternating in one process; per_item_us is the pass's
// cost spread over the 100 items of the page.
void BM_PagePassAgainstImGui(benchmark::State& state) {
    Shell shell;
    bench::AgainstImGui(state, shell);
    state.counters["per_item_us"] = state.counters["ours_us"] / kItems;
    bench::Headlines::add("page view pass, 100 items / raw Dear ImGui, same controls",
                          state.counters["ratio"].value);
}

} // namespace

BENCHMARK(BM_PagePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagePassAgainstImGui)->Unit(benchmark::kMillisecond)->Iterations(40);
