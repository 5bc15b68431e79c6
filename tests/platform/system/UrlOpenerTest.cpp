/*
 * Checks which addresses openUrl lets through and how the launcher behind it starts a program. The
 * parameterised test swaps the launcher for a recorder, so no browser starts, and compares the
 * result, the recorded arguments and the log for one address at a time. The launcher tests then
 * run launchDetached against real programs, and last feed openUrl a launcher that fails. An
 * address has to pass the check first; only then does the launcher's result decide what openUrl
 * returns.
 */
#include "platform/system/UrlOpener.h"
#include "platform/base/LogCapture.h"
#include "support/platform/FreshPlatform.h"
#include "support/platform/UrlOpenerRecorder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/wait.h>

using platform::LogCapture;
using platform::LogLevel;
using platform::UrlOpener;

namespace {

struct UrlCase {
    std::string url;
    bool accepted;
};

class OpenUrlTest : public atlas::test::FreshPlatform, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrlTest, OnlyPlainWebAddressesReachTheOpenerAsOneArgument) {
    const UrlCase& c = GetParam();
    atlas::test::UrlOpenerRecorder recorder;
    LogCapture log;
    EXPECT_EQ(platform::openUrl(c.url), c.accepted);
    if (c.accepted) {
        ASSERT_EQ(recorder.calls().size(), 1u);
        EXPECT_EQ(recorder.calls()[0], (std::vector<std::string>{"xdg-open", c.url}));
        EXPECT_TRUE(log.lines().empty());
    } else {
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_EQ(log.count(LogLevel::Warning, "refused"), 1);
        // An empty text is contained in any line, so for the empty address a control byte is
        // searched for instead.
        EXPECT_FALSE(log.contains(c.url.empty() ? "\x01" : c.url)) << "the address is not logged";
    }
}

// Schemes match in any letter case, and a host must follow the two slashes. The zero-byte case
// gives its length, 20 characters plus the zero and the x, because a plain literal would end at
// the zero and become an acceptable address. The last case is 20 + 8200 = 8220 characters long and
// is refused for its length, since its characters are all allowed.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(
        UrlCase{"http://example.org", true}, UrlCase{"https://example.org/", true},
        UrlCase{"HTTPS://Example.org/a?b=c&d=e#top", true}, UrlCase{"hTTp://host:8080/p;x=1", true},
        UrlCase{"https://host/%20caf\xC3\xA9", true}, UrlCase{"https://u@host/$'()*+,!", true},
        UrlCase{"", false}, UrlCase{"example.org", false}, UrlCase{"ftp://example.org", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"mailto:a@example.org", false}, UrlCase{"https:example.org", false},
        UrlCase{"https://", false}, UrlCase{"https:///path", false}, UrlCase{"http://?q", false},
        UrlCase{" https://example.org", false}, UrlCase{"-https://example.org", false},
        UrlCase{"https://exa mple.org", false}, UrlCase{"https://example.org/\t", false},
        UrlCase{"https://example.org/\nX", false}, UrlCase{"https://example.org/\x7f", false},
        UrlCase{std::string("https://example.org/\0x", 22), false},
        UrlCase{"https://example.org/\"q\"", false}, UrlCase{"https://example.org/`id`", false},
        UrlCase{"https://example.org/a|b", false}, UrlCase{"https://example.org/<script>", false},
        UrlCase{"https://example.org/" + std::string(8200, 'a'), false}));

class UrlLauncherTest : public atlas::test::FreshPlatform {};

TEST_F(UrlLauncherTest, TheDefaultLauncherStartsAProgramDetachedAndReportsAMissingOne) {
    LogCapture log;
    EXPECT_TRUE(UrlOpener::launchDetached({"true"}));
    EXPECT_FALSE(UrlOpener::launchDetached({"/nonexistent/atlas-opener", "https://example.org"}));
    EXPECT_EQ(log.count(LogLevel::Error, "cannot start /nonexistent/atlas-opener"), 1);
    // An empty argument list names no program and is reported as a failure.
    EXPECT_FALSE(UrlOpener::launchDetached({}));
    // The started program belongs to init, not to us: nothing is left to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means there are no children at all; one still running would have made waitpid return
    // 0 under WNOHANG. errno is read directly after the call, before anything else can change it.
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(UrlLauncherTest, AFailingLauncherMakesOpenFail) {
    // The recorder is told to report failure. The call is still recorded, which shows that the
    // address passed the check and that the false result came from the launcher.
    atlas::test::UrlOpenerRecorder recorder(false);
    EXPECT_FALSE(platform::openUrl("https://example.org"));
    EXPECT_EQ(recorder.calls().size(), 1u);
}

} // namespace
