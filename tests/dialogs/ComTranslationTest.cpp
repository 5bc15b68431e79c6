// The community translation page: the reply format, the two requests with every query value
// escaped, and what votes and submissions do to the task on screen.
#include "DialogFrames.h"

#include "core/EncBase64.h"
#include "core/EncUrlEscape.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "platform/base/LogCapture.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/system/SystemInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

using CTO = GUI_ADDS::ComTransObject;
using KES::ENC_lib::UTF8ToBase64;

TEST(ComTransReply, LinesFillTheTaskAndOtherRepliesGiveNone) {
    // The id alone makes a task; the other fields stay empty when their lines are missing.
    const auto alone = CTO::Parse("id:12");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->id, "12");
    EXPECT_EQ(alone->en, "");
    EXPECT_TRUE(alone->sug.empty());
    EXPECT_EQ(alone->pt, "");
    EXPECT_TRUE(CTO::Parse("id:3\nsug:\r\n")->sug.empty()) << "an empty suggestion is none";
    // One reply mixes what may occur: spaces before a key, CRLF, a lone CR, a blank line, repeated
    // suggestions kept in order and an unknown key that is ignored. The en and sug values are
    // Base64, while id, lid and pt are plain.
    const auto full =
        CTO::Parse("  id:9\r\nen:" + UTF8ToBase64("Skull") + "\rlid:fr\n\nsug:" + UTF8ToBase64("Crâne") +
                   "\nsug:" + UTF8ToBase64("Tête") + "\npt:40\nother:x");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->en, "Skull");
    EXPECT_EQ(full->lid, "fr");
    EXPECT_EQ(full->sug, (std::vector<std::string>{"Crâne", "Tête"}));
    EXPECT_EQ(full->pt, "40");
    // Without an id line there is no task at all, which is how an error text from the server is
    // told from a reply.
    EXPECT_FALSE(CTO::Parse("error: no task"));
    platform::LogCapture log;
    // A suggestion that cannot be decoded is dropped with a warning, while the task and its other
    // suggestions remain.
    EXPECT_TRUE(CTO::Parse("id:1\nsug:@@@\nsug:" + UTF8ToBase64("ok"))->sug ==
                std::vector<std::string>{"ok"});
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "sug:@@@"), 1);
}

class ComTranslation : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        Start();
        KES::Pack::ENLACER().mainserver = "https://main.example";
        platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::French);
        // Records each address in order and looks at reply only when a fetch comes in, so a case
        // can change the answer between two fetches. Votes and submissions get a plain ok.
        transport = std::make_shared<platform::FakeTransport>([this](const platform::HttpRequestSpec& r) {
            urls.push_back(r.url);
            if (r.url.find("act=get") != std::string::npos) return reply;
            return platform::FakeReply::text(200, "ok");
        });
        platform::Http::setTransport(transport);
        // Replies are handed over only when the transport is polled, so without this hook no
        // request would complete while frames run.
        drawer->draw = [] { platform::Http::poll(); };
    }
    std::shared_ptr<platform::FakeTransport> transport;
    platform::FakeReply reply = platform::FakeReply::text(
        200, "id:12\nen:" + UTF8ToBase64("Skull") + "\nsug:" + UTF8ToBase64("Crâne") + "\npt:40");
    std::vector<std::string> urls;
};

TEST_F(ComTranslation, VotingUpSendsTheEscapedSuggestionAndFetchesTheNextTask) {
    notices->SelectAdd(GUI_ADDS::AddType::Translate);
    Frames(4);
    EXPECT_EQ(notices->CTO.id, "12");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "https://main.example/ss/comtranslator.php?act=get&lid=fr");
    Click("Crâne");
    // Three requests by now: the first fetch, the vote, and the fetch of the next task.
    ASSERT_GE(urls.size(), 3u);
    const std::string b64 = UTF8ToBase64("Crâne");
    // lid is empty because the served reply has no lid line: the vote repeats the language of the
    // task, not the device language fr that the fetch used.
    EXPECT_EQ(urls[1], "https://main.example/ss/comtranslator.php?act=sug&lid=&tid=12&sug=" +
                           KES::ENC_lib::UrlEscape(b64) + "&vot=1");
    EXPECT_EQ(urls[1].find('='), urls[1].find("act=") + 3) << "no bare Base64 padding in the query";
    EXPECT_NE(urls[2].find("act=get"), std::string::npos);
}

TEST_F(ComTranslation, VotingDownKeepsTheTaskWithoutTheSuggestion) {
    notices->SelectAdd(GUI_ADDS::AddType::Translate);
    Frames(4);
    // The down-vote is the second of the two small buttons beside the suggestion.
    const platform::GuiRecord* down = nullptr;
    // Picked by style, as the button for the other vote sits beside it and only the style tells
    // them apart here.
    for (const auto& r : LastPass().controls)
        if (r.kind == platform::GuiControlKind::Button && r.style == "but_downvote") down = &r;
    Click(down);
    EXPECT_EQ(notices->CTO.id, "12");
    EXPECT_TRUE(notices->CTO.sug.empty());
    // The vote being the latest request also shows that no new task was fetched after it, unlike a
    // vote up.
    EXPECT_NE(urls.back().find("&vot=0"), std::string::npos);
}

TEST_F(ComTranslation, ABlankSubmissionOnlyMovesOnAndAFailedFetchWaits) {
    notices->SelectAdd(GUI_ADDS::AddType::Translate);
    Frames(4);
    notices->submitedtext = "   ";
    // Changed after the first fetch was answered, so the task is on screen and only the fetch for
    // the next one fails.
    reply = platform::FakeReply::failure("connection refused");
    platform::LogCapture log;
    Click("Submit / Next ");
    EXPECT_EQ(urls.size(), 2u) << "the first fetch and the next; nothing submitted";
    // The old task is dropped before the new one arrives, so a failed fetch leaves an empty id and
    // the waiting text instead of the old task.
    EXPECT_EQ(notices->CTO.id, "") << "the page waits";
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "comtranslator.php: Error: connection refused"), 1);
    EXPECT_NE(Find([](const auto& r) { return r.caption == "Wait..."; }), nullptr);
}

TEST_F(ComTranslation, AnEnglishDeviceAsksForItalian) {
    // Replaces the French set by the fixture, and has to come before the fetch, which puts the
    // language into its address.
    platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::English);
    notices->GetNewComTransObject();
    Frames(2);
    ASSERT_FALSE(urls.empty());
    // The last 7 characters are exactly the language argument, so nothing may follow it.
    EXPECT_EQ(urls[0].substr(urls[0].size() - 7), "&lid=it");
}

} // namespace
} // namespace atlas::test
