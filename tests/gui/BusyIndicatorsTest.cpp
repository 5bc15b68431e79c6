// The busy indicators as the recorder sees them over many frames.
#include "GuiShellFrames.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/DescargaEnCurso.h"
#include "platform/base/FrameClock.h"

#include <gtest/gtest.h>

namespace {
using platform::GuiControlKind;

// Turns seconds into frame counts, so 5 * kPerSecond is 320 frames.
constexpr int kPerSecond = 64; // frames of the fixed step

// Draws the waiting control and the download control in every pass. The tests change the shared
// connection and download state, run frames, and read the result from the recorded textures or the
// controller's counters.
class BusyIndicators : public atlas::test::GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        drawer->draw = [this] {
            controller->CreateTimer({10, 10, 100, 32});
            controller->CreateDownloader({10, 50, 100, 32});
        };
    }
    // The pictures drawn in the last pass: the waiting icon, then the download icon.
    std::pair<std::string, std::string> Drawn() {
        std::vector<std::string> images;
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Texture) images.push_back(r.image);
        // An unexpected number of textures gives two empty names, so the name checks in the tests
        // fail instead of reading the wrong icon.
        if (images.size() != 2) return {};
        return {images[0], images[1]};
    }
    std::shared_ptr<KES::ENLACER_lib::DESCARGA_EN_CURSO> Download(float percent) {
        auto d = std::make_shared<KES::ENLACER_lib::DESCARGA_EN_CURSO>();
        d->percent = percent;
        // The counter gives every download its own key, "d1" and then "d2". The caller keeps the
        // pointer so that it can change the progress later.
        KES::Pack::ENLACER().DESCARGAS_EN_CURSO_ARRAY.Add("d" + std::to_string(++downloads_), d);
        return d;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

  private:
    int downloads_ = 0;
};

TEST_F(BusyIndicators, ConnectionNotReadyShowsTheLostIcon) {
    for (auto state : {KES::GV_packs::ConnectioState::Reconnecting, KES::GV_packs::ConnectioState::Lost}) {
        KES::Pack::ENLACER().Connection = state;
        Frame();
        EXPECT_EQ(Drawn().first, "ConnectionLostIcon");
        EXPECT_EQ(Drawn().second, "ConnectionLostIcon");
    }
}

TEST_F(BusyIndicators, AStuckDownloadStallsAfterFiveSecondsAndMovesAgain) {
    auto d = Download(0.4f);
    Download(1.0f); // done: not counted
    // Stops at 318 frames, two short of five seconds; the 64 that follow bring it to 382, safely
    // past the limit.
    Frames(5 * kPerSecond - 2);
    EXPECT_EQ(Drawn().second.rfind("DownloaderIcon_", 0), 0u) << Drawn().second;
    Frames(kPerSecond);
    EXPECT_EQ(Drawn().second, "DownloaderWaiting");
    // A change in progress, here from 0.4 to 0.5, is what ends the stall and sets the waiting time
    // back to zero.
    d->percent = 0.5f;
    Frame();
    EXPECT_EQ(Drawn().second.rfind("DownloaderIcon_", 0), 0u);
    EXPECT_FLOAT_EQ(controller->DownloaderWaiting_Timing, 0);
    Frame();
    EXPECT_EQ(Drawn().second.rfind("DownloaderIcon_", 0), 0u);
}

TEST_F(BusyIndicators, NothingInProgressStallsAfterTwentySeconds) {
    // 1216 frames are 19 seconds and the next 128 make 21, so the two checks lie on either side of
    // the limit.
    Frames(19 * kPerSecond);
    EXPECT_EQ(Drawn().second.rfind("DownloaderIcon_", 0), 0u);
    Frames(2 * kPerSecond);
    EXPECT_EQ(Drawn().second, "DownloaderWaiting");
}

TEST_F(BusyIndicators, IconsAndDotsAdvanceOnlyWhileThePointerIsUp) {
    struct Step {
        int frames;
        const char* dots;
    };
    // One dot every eleven passes; seven dots wrap to none.
    const Step steps[] = {{10, ""}, {1, ". "}, {11, ". . "}, {44, ". . . . . . "}, {11, ""}};
    // The frames add up across the rows: the checks come after 10, 11, 22, 66 and 77 passes.
    for (const auto& s : steps) {
        Frames(s.frames);
        EXPECT_EQ(controller->pointTimer_String, s.dots);
    }
    const float time = controller->TimeStep, download = controller->DownloaderStep;
    // Had neither step moved yet, the comparisons below would pass without proving anything.
    EXPECT_NE(time + download, 0.0f);
    const std::string dots = controller->pointTimer_String;
    // The script never releases the button, so the pointer stays down while it waits. The point
    // lies outside both controls, which end at x = 110.
    Play("move 600 100\npress left\nwait 30\n");
    EXPECT_EQ(controller->TimeStep, time);
    EXPECT_EQ(controller->DownloaderStep, download);
    EXPECT_EQ(controller->pointTimer_String, dots);
    EXPECT_EQ(Drawn().first, "TimeIcon_" + std::to_string(static_cast<int>(time)));
}

} // namespace
