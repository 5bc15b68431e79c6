// Numbered translations over real HTTPS from the loopback peer: the references of a text are
// fetched as "t_" records through the resource lookup and put into the text in the user's
// language, and the text's job completes only when every record is in.
#include "ReplyFixture.h"

#include "core/NumberedTranslations.h"
#include "core/TransHelper.h"
#include "peer/LoopbackServer.h"
#include "peer/TestCa.h"
#include "platform/base/RunConfig.h"
#include "platform/http/CurlTransport.h"

#include <chrono>
#include <thread>

namespace {
using atlas::peer::Fault;
using atlas::peer::LoopbackServer;
using atlas::peer::TestCa;
using KES::TRANS_lib::TransHelper;
using platform::SystemLanguage;

class LoopbackTranslations : public atlas::test::ReplyFixture {
  protected:
    void SetUp() override {
        ReplyFixture::SetUp();
        ASSERT_TRUE(ca_.ok());
        platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, ca_.caFile());
        platform::Http::setTransport(std::make_shared<platform::CurlTransport>(std::string()));
        loopback_ = std::make_unique<LoopbackServer>(ca_, server->handler());
        ASSERT_TRUE(loopback_->ok());
        net().mainserver = loopback_->baseUrl();
        net().assetsserver = loopback_->baseUrl();
    }
    void TearDown() override {
        platform::Http::setTransport(nullptr);
        loopback_.reset();
        platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, std::nullopt);
        ReplyFixture::TearDown();
    }
    // Starts the translation of `text` shown as the display text of a new multi-language text.
    std::shared_ptr<TransHelper> translate(const std::string& text,
                                           std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI) {
        auto th = std::make_shared<TransHelper>(text);
        TI = task(text);
        KES::TRANS_lib::parseTRANSLATION_init(TI, th->TransMsg, KES::ENLACER_lib::Recipiente(th));
        return th;
    }
    static bool runUntilReal(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            atlas::test::runFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Frames with a short real pause until the job is done; the distinct percents seen, in order.
    // With `shown`, also the display text of `th` at each of them.
    static std::vector<float> percentsUntilDone(const KES::TASK_lib::MultiTASK& job,
                                                const std::shared_ptr<TransHelper>& th = nullptr,
                                                std::vector<std::string>* shown = nullptr) {
        std::vector<float> seen{job.percent};
        if (shown) shown->push_back(th->TransMsg);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (job.percent < 1 && std::chrono::steady_clock::now() < deadline) {
            atlas::test::runFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (seen.back() == job.percent) continue;
            seen.push_back(job.percent);
            if (shown) shown->push_back(th->TransMsg);
        }
        return seen;
    }

    TestCa ca_;
    std::unique_ptr<LoopbackServer> loopback_;
};

TEST_F(LoopbackTranslations, ATextWithTwoReferencesIsDoneOnlyWhenBothRecordsAreIn) {
    KES::GV::get().USER.Language = SystemLanguage::Spanish;
    // The first record is already on its way for another text; the second comes in a later
    // package, so the two arrive in different frames.
    server->packageFaults([](int number) { return number == 1 ? Fault::delay : Fault::none; },
                          std::chrono::milliseconds(300));
    std::shared_ptr<KES::TASK_lib::TASK_ITEM> first;
    const auto other = translate("*000000000001", first);
    ASSERT_TRUE(runUntilReal([&] { return loopback_->requestCount() > 0; }));

    std::shared_ptr<KES::TASK_lib::TASK_ITEM> TI;
    const auto th = translate("#ESa *000000000001 y *000000000002ES#", TI);
    const auto job = TI->rootTASK.lock();
    ASSERT_NE(job, nullptr);
    std::vector<std::string> shown;
    const auto seen = percentsUntilDone(*job, th, &shown);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FALSE(TI->error) << TI->server_msg;
    EXPECT_EQ(shown, (std::vector<std::string>{"a *000000000001 y *000000000002",
                                               "a ES 000000000001 y *000000000002",
                                               "a ES 000000000001 y ES 000000000002"}));
    EXPECT_EQ(other->TransMsg, "ES 000000000001");
    EXPECT_EQ(server->timesAsked("t_000000000001"), 1);
    EXPECT_EQ(server->timesAsked("t_000000000002"), 1);
}

TEST_F(LoopbackTranslations, EachUserSeesTheRecordInTheirLanguageAndGermanIsFoundUnderGR) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::English, "EN 000000000007"},
        {SystemLanguage::German, "GR 000000000007"},
        {SystemLanguage::French, "FR 000000000007"},
        {SystemLanguage::Russian, "EN 000000000007"},
    };
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(platform::systemLanguageName(language));
        KES::GV::get().USER.Language = language;
        std::shared_ptr<KES::TASK_lib::TASK_ITEM> TI;
        const auto th = translate("*000000000007", TI);
        EXPECT_EQ(th->TransMsg, "*000000000007");
        percentsUntilDone(*TI->rootTASK.lock());
        EXPECT_TRUE(TI->ready);
        EXPECT_EQ(th->TransMsg, shown);
    }
    // The record came once; later texts were served from the registry.
    EXPECT_EQ(server->timesAsked("t_000000000007"), 1);
}

} // namespace
