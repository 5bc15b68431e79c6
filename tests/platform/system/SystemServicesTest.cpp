/*
 * Checks platform state that is reached through static calls: the installed services, the
 * resolution list, the application switches and the device descriptions. A test changes this state
 * through setters and reads it back through the matching getters, so a value stays in force for
 * later reads. SystemInfo::reset is the step that undoes them together, including services that
 * were installed from outside and the chosen platform kind. Opened addresses are caught by a
 * recorder.
 */
#include "platform/base/LogCapture.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Display.h"
#include "platform/system/PlatformServices.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/FreshPlatform.h"
#include "support/platform/UrlOpenerRecorder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SystemServicesTest : public atlas::test::FreshPlatform {};

class FakeServices final : public PlatformServices {
  public:
    bool openStorePage(std::string_view link) override {
        opened = std::string(link);
        return true;
    }
    bool isWebBuild() const override { return true; }
    std::string opened;
};

TEST_F(SystemServicesTest, TheDesktopOpensStorePagesAsWebAddressesAndIsAWebBuildOnlyWhenSoSelected) {
    atlas::test::UrlOpenerRecorder recorder;
    LogCapture log;
    EXPECT_FALSE(PlatformServices::current().isWebBuild());
    SystemInfo::setPlatform(PlatformKind::WebPage);
    EXPECT_TRUE(PlatformServices::current().isWebBuild());

    EXPECT_TRUE(PlatformServices::current().openStorePage("https://store.example.org/app"));
    EXPECT_FALSE(PlatformServices::current().openStorePage("market://details?id=x"));
    // Two requests but one recorded call: the market link is turned down before anything is
    // launched. Index 0 of a call is the program, so the address is at index 1.
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].at(1), "https://store.example.org/app");
}

TEST_F(SystemServicesTest, InstalledServicesStandInUntilReset) {
    FakeServices fake;
    // The address of a local is installed; the reset further down uninstalls it while fake still
    // exists.
    PlatformServices::setCurrent(&fake);
    EXPECT_TRUE(PlatformServices::current().isWebBuild());
    EXPECT_TRUE(PlatformServices::current().openStorePage("market://details?id=x"));
    EXPECT_EQ(fake.opened, "market://details?id=x");
    SystemInfo::reset();
    EXPECT_FALSE(PlatformServices::current().isWebBuild());
}

TEST_F(SystemServicesTest, ResolutionsAreSortedAndNeverEmpty) {
    // The entry of width 0 is dropped. The rest are ordered by width, then height, then rate, so
    // 800x600 at 60 comes before 800x600 at 75.
    Display::setResolutions({{1920, 1080, 60}, {0, 600, 60}, {800, 600, 75}, {800, 600, 60}});
    EXPECT_EQ(Display::resolutions(),
              (std::vector<Resolution>{{800, 600, 60}, {800, 600, 75}, {1920, 1080, 60}}));
    // The single entry is unusable, which leaves nothing to list, so the 1280x720 default at 60
    // takes its place.
    Display::setResolutions({{-1, 5, 0}});
    EXPECT_EQ(Display::resolutions(), (std::vector<Resolution>{{1280, 720, 60}}));
}

TEST_F(SystemServicesTest, ResetClearsTheSwitchesOfTheRun) {
    Application::requestQuit();
    Application::setSleepTimeout(-1);
    Display::setFullScreen(true);
    DeviceInfo::setDeviceModel("Test rig");
    DeviceInfo::setGraphicsDeviceName("llvmpipe");
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(DeviceInfo::deviceModel(), "Test rig");
    SystemInfo::reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::sleepTimeout(), 0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Display::fullScreen());
    // The real model depends on the machine, so only the loss of the override can be checked; the
    // graphics name has a fixed default.
    EXPECT_NE(DeviceInfo::deviceModel(), "Test rig");
    EXPECT_EQ(DeviceInfo::graphicsDeviceName(), "Unknown graphics device");
}

TEST_F(SystemServicesTest, DeviceDescriptionsAreNeverEmpty) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(DeviceInfo::operatingSystem().rfind("Linux", 0), 0u);
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_FALSE(DeviceInfo::processorType().empty());
    EXPECT_GE(DeviceInfo::processorCount(), 1);
}

} // namespace
