// The loading bar: its figure before and after mesh building starts, the downloads' bracket,
// the connection colour and the narrow form.
#include "DialogFrames.h"

#include "composition/COMPS_Script.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GuiTextTable.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "net/DescargaEnCurso.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <vector>

namespace atlas::test {
namespace {

using platform::GuiControlKind;

// Draws the loading bar on its own in each frame and reads the result back from the recorded
// controls. Task, Downloads, the mesh flag and the connection state supply the input; a following
// Frame draws it, and Bar and Caption pick out what was drawn. Input set without a new frame is
// therefore not seen. The last test replaces the drawing function to exercise the surrounding
// panel and its clock instead.
class LoadingBar : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        Start();
        comps = platform::Scene::current().createObject("ARRAYS")->addComponent<COMPS_Script>().get();
        // The area is read when the frame is drawn, not when this line runs, so a test can change
        // it and simply draw again.
        drawer->draw = [this] { modal->CreateLoadingBar(area); };
    }
    // Puts a new task in place on each call. The percent is a fraction: 0.5 stands for 50%.
    void Task(float percent) {
        modal->LoadingComp_MT = std::make_shared<KES::TASK_lib::MultiTASK>("LOADINGCOMP");
        modal->LoadingComp_MT->percent = percent;
    }
    // Keeps the counter equal to the number of entries added. The keys start again at d0 on each
    // call, so a second call in one test needs the array emptied first.
    void Downloads(const std::vector<float>& percents) {
        auto& net = KES::Pack::ENLACER();
        net.descargas_en_curso = static_cast<int>(percents.size());
        int i = 0;
        for (float p : percents) {
            auto d = std::make_shared<KES::ENLACER_lib::DESCARGA_EN_CURSO>();
            d->percent = p;
            net.DESCARGAS_EN_CURSO_ARRAY.Add("d" + std::to_string(i++), d);
        }
    }
    // The bar (the first button) and the caption (the last label) of the last pass.
    const platform::GuiRecord* Bar() {
        return Find(
            [](const auto& r) { return r.kind == GuiControlKind::Button && r.style.rfind("bw_", 0) == 0; });
    }
    // Later labels overwrite earlier ones, which leaves the last; without a label the result is
    // empty.
    std::string Caption() {
        std::string s;
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Label) s = r.caption;
        return s;
    }

    COMPS_Script* comps = nullptr;
    platform::GuiRect area{10, 10, 220, 20};
};

TEST_F(LoadingBar, TheFigureFillsAThirdUntilMeshesBuildAndRoundsHalvesToEven) {
    struct Case {
        float percent;
        bool meshes;
        const char* figure;
    };
    // Before meshes build, the fraction is divided by three: 0.999 gives 33% and 0.03 gives 1%.
    // Afterwards it counts in full, and the two exact halves show the rounding: 12.5 goes down to
    // 12 and 37.5 up to 38, both even.
    const Case cases[] = {{0.999f, false, "33%"}, {0.03f, false, "1%"}, {0.125f, true, "12%"},
                          {0.375f, true, "38%"},  {0.5f, true, "50%"},  {1.0f, true, "100%"}};
    for (const auto& c : cases) {
        Task(c.percent);
        comps->ReadyToLoadMeshes = c.meshes;
        Frame();
        // The four spaces are part of the search, so that "1%" cannot be found inside a figure
        // such as "31%".
        EXPECT_NE(Caption().find("    " + std::string(c.figure)), std::string::npos)
            << c.percent << ": " << Caption();
    }
}

TEST_F(LoadingBar, WithoutATaskTheBarHasItsLeastWidthAndReadsZero) {
    area = {10, 10, 120, 20};
    Frame();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FLOAT_EQ(Bar()->rect.width, 20);
    EXPECT_EQ(Caption().rfind("    0%", 0), 0u) << "no prefix and no icon at width 120: " << Caption();
    // An icon would be a texture at the area's left edge, which is 10.
    EXPECT_EQ(Find([](const auto& r) { return r.kind == GuiControlKind::Texture && r.rect.x == 10; }),
              nullptr);
}

TEST_F(LoadingBar, TheBarIsRedWhileTheConnectionIsNotReady) {
    using State = KES::GV_packs::ConnectioState;
    // Only the first pair is spelled out. It fixes the element type of the list, to which the bare
    // braces after it are converted.
    for (auto [state, style] : {std::pair{State::Lost, "bw_redbutt"},
                                {State::Reconnecting, "bw_redbutt"},
                                {State::Ready, "bw_greenbutt"}}) {
        KES::Pack::ENLACER().Connection = state;
        Frame();
        EXPECT_EQ(Bar()->style, style);
    }
}

TEST_F(LoadingBar, TheBracketAveragesOnlyDownloadsUnderWay) {
    // The entries at 0 and 1 are left out, so the average is (0.2 + 0.4) / 2, shown as 30.
    // Counting all four would give 40.
    Downloads({0.0f, 1.0f, 0.2f, 0.4f});
    Frame();
    EXPECT_NE(Caption().find("                 [30]"), std::string::npos) << Caption();
    EXPECT_EQ(Caption().rfind(KES::TRANS_lib::GuiText(193), 0), 0u);
    // Emptied because the next call uses the keys d0 and d1 again. With one download not begun and
    // one finished there is nothing to average, and the bracket disappears altogether.
    KES::Pack::ENLACER().DESCARGAS_EN_CURSO_ARRAY = {};
    Downloads({0.0f, 1.0f});
    Frame();
    EXPECT_EQ(Caption().find('['), std::string::npos) << Caption();
}

TEST_F(LoadingBar, ThePanelCountsTimeOnlyWhileDownloadsRun) {
    drawer->draw = [this] { modal->Show_Loading({0, 0, 240, 40}); };
    Frames(4);
    EXPECT_FLOAT_EQ(modal->LoadingTime, 0);
    Downloads({0.5f});
    // 64 frames make up one second of frame time, hence the expected 1.0.
    Frames(64);
    EXPECT_NEAR(modal->LoadingTime, 1.0f, 1e-4f);
}

} // namespace
} // namespace atlas::test
