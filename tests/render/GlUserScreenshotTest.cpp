// The user screenshot on a headless screen: one file per run, its name and folder, the path
// message, and the share offered on the Android profile.
#include "CaptureFixture.h"

#include "core/FlashHelper.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/LocalClock.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/ShareIntent.h"
#include "platform/system/SystemInfo.h"
#include "render/GUI_SCREENSHOT.h"

#include <filesystem>
#include <regex>

namespace atlas::test {
namespace {

namespace fs = std::filesystem;

// Runs the screenshot component in a small headless scene and checks what a user would notice: the
// files written, the flash message, the tooltip state and the Android share. build() wires the GUI
// components onto one object and starts the scene; a test then calls SCREENSHOT() and steps
// frames, because the capture finishes over later frames and not inside the call. Results are read
// from the data folder, from the flash queue and from the list of started share intents.
class GlUserScreenshot : public CaptureFixture {
  protected:
    void build() {
        open(64, 48);
        // Without a GL context nothing is built and the component pointers stay null. Returning
        // here leaves only build(), so each test checks context again before using them.
        if (!context) return;
        addCamera();
        auto gui = platform::Scene::current().createObject("GUI");
        gui->addComponent<GUI_BAR>()->enabled = false;
        flash = gui->addComponent<GUI_FLASH>().get();
        flash->enabled = false;
        controller = gui->addComponent<GUI_CONTROLLER>().get();
        shot = gui->addComponent<GUI_SCREENSHOT>().get();
        // All components are attached before the scene starts; the controller is disabled only
        // afterwards, so it is still enabled during the start.
        platform::Scene::current().start();
        controller->enabled = false;
    }
    // Lists full paths of files whose names begin with the prefix; rfind with position 0 is a
    // starts-with test. Directory order is unspecified, so index 0 is meaningful only after the
    // size was checked to be 1.
    std::vector<std::string> shots(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind("Kestrova_", 0) == 0) out.push_back(e.path().string());
        return out;
    }
    // Tests call this several times for the same message, so they rely on FindNext leaving it in
    // the queue.
    FlashMsg* message() const { return flash->FH.FindNext().get(); }
    GUI_FLASH* flash = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    GUI_SCREENSHOT* shot = nullptr;
};

TEST_F(GlUserScreenshot, TwoTapsGiveOneFileAndItsPathIsShown) {
    build();
    if (!context) return;
    // The clock is held still, so both taps happen at the same instant; it moves on one second
    // before the third tap.
    platform::LocalClock::setFake(platform::LocalClock::ticksFromDateTime({2026, 12, 27, 10, 0, 0}));
    shot->SCREENSHOT();
    shot->SCREENSHOT();
    frames(4);
    auto files = shots(data->path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(fs::path(files[0]).filename().string(), std::regex("Kestrova_[0-9]{18}\\.png")));
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->msg, "\n\n" + files[0]);
    EXPECT_FLOAT_EQ(message()->duration, 20.0f);
    EXPECT_EQ(message()->flashpos, flashpos::center);
    EXPECT_EQ(message()->TX, controller->GUI_BAR_Script->UIBut_SCREENSHOT.get());
    platform::LocalClock::advanceFake(platform::LocalClock::kTicksPerSecond);
    shot->SCREENSHOT();
    frames(4);
    EXPECT_EQ(shots(data->path()).size(), 2u) << "a later tap makes a second file";
}

TEST_F(GlUserScreenshot, AFileThatIsNotWrittenIsReportedNotAnnounced) {
    build();
    if (!context) return;
    // With its Assets folders dropped this path ends in "missing", a folder the test never
    // creates, so the write fails.
    platform::DataFolder::setPath(data->file("Assets/missing/Assets"));
    shot->SCREENSHOT();
    frames(4);
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->flashtype, flashtype::error);
    EXPECT_NE(message()->msg.find("The screenshot was not saved"), std::string::npos);
}

TEST(UserScreenshotFolder, EveryAssetsFolderIsDroppedOffAndroid) {
    struct Case {
        const char* data;
        const char* folder;
    };
    for (const Case c : {Case{"/home/u/Proj/Assets", "/home/u/Proj"}, Case{"/x/Assets/y/Assets", "/x/y"},
                         Case{"/plain/data", "/plain/data"}}) {
        platform::DataFolder::setPath(c.data);
        EXPECT_EQ(GUI_SCREENSHOT::SaveFolder(), c.folder);
    }
    // The same path that lost both Assets folders above must come back whole on Android.
    platform::SystemInfo::setPlatform(platform::PlatformKind::Android);
    platform::DataFolder::setPath("/x/Assets/y/Assets");
    EXPECT_EQ(GUI_SCREENSHOT::SaveFolder(), "/x/Assets/y/Assets");
    // Platform and data folder are global settings, and this test has no fixture to restore them,
    // so it must do so itself or later tests would inherit them.
    platform::SystemInfo::reset();
    platform::DataFolder::resetPath();
}

TEST_F(GlUserScreenshot, AndroidSharesTheFileAfterTheWaitsWithoutTooltip) {
    build();
    if (!context) return;
    platform::SystemInfo::setPlatform(platform::PlatformKind::Android);
    controller->GUI_TOOLTIP = true;
    controller->ToolTipMsg = "a tip";
    shot->SCREENSHOT();
    frames(1);
    EXPECT_FALSE(controller->GUI_TOOLTIP) << "hidden for the capture";
    EXPECT_EQ(controller->ToolTipMsg, "");
    frames(2);
    // Three frames after the tap the share must still be waiting.
    EXPECT_TRUE(platform::ShareIntents::started().empty());
    frames(70); // one second at the fixed step, and the frame after it
    ASSERT_EQ(platform::ShareIntents::started().size(), 1u);
    const auto& intent = platform::ShareIntents::started()[0];
    EXPECT_EQ(intent.action, platform::ShareIntent::kActionSend);
    EXPECT_EQ(intent.type, "image/png");
    const auto files = shots(data->path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(intent.streamUri, "file://" + files[0]);
    // The tooltip was on before the tap, so it must be on again once the share has started.
    EXPECT_TRUE(controller->GUI_TOOLTIP);
    EXPECT_FALSE(shot->creatingSS);
}

} // namespace
} // namespace atlas::test
