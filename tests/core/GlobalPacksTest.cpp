/*
 * Checks the global state packs directly: how login treats a repeated user, when a sound may
 * start, and the values the packs hold before anything has touched them. Each test runs on globals
 * reset by its fixture, so the changes one makes do not reach the next.
 */
#include "core/GV.h"
#include "platform/base/LogCapture.h"
#include "platform/system/SystemInfo.h"
#include "support/system/FreshGlobals.h"

using namespace KES;
using platform::LogLevel;

namespace {

using GlobalPacks = atlas::test::FreshGlobals;

TEST_F(GlobalPacks, LoginRefusesTheSameUserAndIdTwice) {
    auto& user = GV::get().USER;
    user.Login("7", "s1", "ana", "pw");
    EXPECT_EQ(user.CREDS.GetUser(), "ana");
    platform::LogCapture log;
    // User name and id both match the current login, so the call is refused with an error and
    // session "s1" stays. A change of either one is enough to be let through, as the next login
    // shows.
    user.Login("7", "s2", "ana", "pw");
    EXPECT_EQ(user.CREDS.GetSession(), "s1");
    EXPECT_EQ(log.count(LogLevel::Error, "JUST LOGGED"), 1);
    user.Login("8", "s3", "ana", "pw"); // same name, other id
    EXPECT_EQ(user.CREDS.GetSession(), "s3");
    // Neither the user name nor the refused session id may appear in a log line, the refusal
    // included.
    for (auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("ana"), std::string::npos);
        EXPECT_EQ(line.text.find("s2"), std::string::npos);
    }
}

TEST_F(GlobalPacks, PlaySoundNeedsASourceAndDropsOverlaps) {
    auto& sound = GV::get().SOUND;
    auto click = std::make_shared<platform::AudioClip>(platform::AudioClip{"click", 1.0});
    sound.PlaySound(click); // no source: silent
    sound.fuente = std::make_shared<platform::AudioSource>();
    sound.PlaySound(click);
    EXPECT_TRUE(sound.fuente->isPlaying());
    platform::LogCapture log;
    // A sound asked for while another plays is dropped, not queued. The error names the clip
    // already playing, not the refused one, and has two spaces before the name.
    sound.PlaySound(std::make_shared<platform::AudioClip>(platform::AudioClip{"other", 1.0}));
    EXPECT_EQ(log.count(LogLevel::Error, "Already playing  click"), 1);
    EXPECT_EQ(sound.fuente->clip()->name, "click");
}

TEST_F(GlobalPacks, PacksStartWithTheirInitialValues) {
    // These are the defaults other code starts from, so changing one means changing its line here.
    // The array sizes are slots made in advance, not entries in use.
    auto& gv = GV::get();
    EXPECT_EQ(gv.LOG.messages.size(), 3u);
    ASSERT_NE(gv.TRANS.locale, nullptr);
    EXPECT_EQ(gv.TRANS.locale->code, "EN");
    EXPECT_EQ(gv.ENLACER.Connection, GV_packs::ConnectioState::Ready);
    EXPECT_EQ(gv.ENLACER.MaximasDescargasSimultaneas, 1);
    EXPECT_EQ(gv.ENLACER.ASSETBUNDLES_ARRAY.size(), 50u);
    EXPECT_EQ(gv.TASKS.MultiTASKS.size(), 500u);
    EXPECT_EQ(gv.SOFTWARE.CurrentVersion, "2.0.0.00");
    EXPECT_EQ(gv.LAUNCH.ScoperControler, 30);
    EXPECT_EQ(gv.QUALITYs.Current_AQ_int, 2);
    EXPECT_FALSE(gv.USER.CREDS.IsLogged());
}

} // namespace
