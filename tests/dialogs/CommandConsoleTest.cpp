// The hidden console: the pure command helpers as tables, and runs of the commands whose
// effects show on the panel, the store, the log or the controller's switches.
#include "DialogFrames.h"

#include "browser/GUI_IMGCREATOR.h"
#include "core/EncDigest.h"
#include "dialogs/ConsoleCommands.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"
#include "render/ScreenShot_Script.h"

#include <vector>

namespace atlas::test {
namespace {

namespace D = KES::DIALOGS_lib;
using Ids = std::vector<std::string>;

TEST(ConsoleCommands, TheSizeChainsMoveEachSizeOneStep) {
    struct Case {
        const char* id;
        bool up;
        const char* after;
    };
    const Case cases[] = {{"t_s1024", true, "t_s2048"}, {"t_s2048", true, "t_s4096"},
                          {"t_s4096", true, "t_s4096"}, {"t_s32", false, "t_s32"},
                          {"t_s64", false, "t_s32"},    {"a_s32_b_s512", true, "a_s64_b_s1024"},
                          {"plain", true, "plain"}};
    for (const auto& c : cases)
        EXPECT_EQ(D::StepTextureSize(c.id, c.up), c.after) << c.id;
    EXPECT_EQ(D::StepTextureSize(D::StepTextureSize("t_s1024", true), true), "t_s4096");
}

TEST(ConsoleCommands, NumberedAndPastedIds) {
    EXPECT_EQ(D::NumberedIds("e_p", "3"), (Ids{"e_p0000", "e_p0001", "e_p0002"}));
    EXPECT_TRUE(D::NumberedIds("e_p", "0").empty());
    EXPECT_TRUE(D::NumberedIds("e_p", "three").empty());
    EXPECT_EQ(D::NumberedIds("e_", "1001").back(), "e_1000");
    EXPECT_EQ(D::PastedIds("e_1e_2e_3"), (Ids{"e_1", "e_2", "e_3"}));
    EXPECT_EQ(D::PastedIds("junk e_1\ne_2\r\ne_3 "), (Ids{"e_1", "e_2", "e_3"}));
    EXPECT_TRUE(D::PastedIds("no ids here").empty());
}

TEST(ConsoleCommands, CaptureSizesRefuseWhatTheyCannotUse) {
    for (auto [text, size] : {std::pair{"128", 128}, {"0", 256}, {"-4", 256}, {"big", 256}, {"", 256}})
        EXPECT_EQ(D::CompositionSizeOf(text), size) << text;
    for (auto [text, size] : {std::pair{"9", 5}, {"-2", 0}, {"3", 3}, {"x", 0}})
        EXPECT_EQ(D::ScreenshotSizeOf(text), size) << text;
}

class CommandConsole : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        const auto dialogs = extraComponents;
        extraComponents = [dialogs](platform::SceneObject& o) {
            dialogs(o);
            o.addComponent<GUI_IMGCREATOR>();
        };
        Start();
        shot = platform::Scene::current()
                   .createObject("ImageEffectsCamera")
                   ->addComponent<ScreenShot_Script>()
                   .get();
    }
    ScreenShot_Script* shot = nullptr;
    void Run(const std::string& p1, const std::string& p2 = "", const std::string& p3 = "") {
        settings->Param1 = p1;
        settings->Param2 = p2;
        settings->Param3 = p3;
        settings->ParseParameters();
        Frames(70);
    }
};

TEST_F(CommandConsole, TheRunButtonIsHiddenForOneSecondEvenForUnknownCommands) {
    settings->Param1 = "NOSUCHCOMMAND";
    settings->ParseParameters();
    EXPECT_FALSE(settings->ShowParamButt);
    Frames(60);
    EXPECT_FALSE(settings->ShowParamButt);
    Frames(10);
    EXPECT_TRUE(settings->ShowParamButt);
}

TEST_F(CommandConsole, ExactCommandsNeedTheirCaseUpperCasedOnesDoNot) {
    platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::French);
    Run("gsl");
    EXPECT_EQ(settings->Param2, "French");
    Run("locales");
    EXPECT_EQ(settings->opciones_menu, GUI_AJUSTES::kLocalePage);
    Run("md5sum", "abc");
    EXPECT_EQ(settings->Param3, "");
    Run("MD5SUM", "abc");
    EXPECT_EQ(settings->Param3, KES::ENC_lib::Md5Sum("abc"));
    Run("SCS", "128");
    EXPECT_EQ(controller->GUI_IMGCREATOR_Script->composition_size, 128);
    Run("SCS", "0");
    EXPECT_EQ(settings->Param3, "256 OK");
    EXPECT_EQ(controller->GUI_IMGCREATOR_Script->composition_size, 256) << "below 1 is refused";
    Run("SCREENSHOTSIZE", "9");
    EXPECT_EQ(shot->RT_sizeMultiplier, 5);
    Run("SCREENSHOTSIZE", "-2");
    EXPECT_EQ(shot->RT_sizeMultiplier, 0);
    Run("login");
    EXPECT_TRUE(controller->GUI_PERSONAL);
}

TEST_F(CommandConsole, ARefusedHistologyRequestLeavesTheSwitchOff) {
    platform::LogCapture log;
    Run("GUI_HISTOLOGY");
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "PERMISO DENEGADO"), 1);
    EXPECT_FALSE(controller->GUI_HISTOLOGY);
    EXPECT_TRUE(settings->ShowParamButt);
}

TEST_F(CommandConsole, DelPrefsSparesTheLocalCreationsAndQuits) {
    auto& store = platform::SettingsStore::instance();
    store.setString("creations", "list");
    store.setString("CREATION#1", "one");
    store.setInt("Quality", 3);
    store.setString("PrivacyPolicy", "Y");
    Run("delprefs");
    EXPECT_EQ(store.keys(), (Ids{"CREATION#1", "creations"}));
    EXPECT_TRUE(platform::Application::quitRequested());
}

} // namespace
} // namespace atlas::test
