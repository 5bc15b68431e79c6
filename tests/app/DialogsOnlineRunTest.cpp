// The dialogs online against the peer: a French device offered the community translation page
// (a suggestion voted up), the settings' cache synchronisation from the welcome's address, and an
// error report sent from the help panel.
#include "AtlasProcess.h"
#include "LoopbackRun.h"

#include "core/EncBase64.h"
#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/DecodedRequest.h"
#include "peer/PeerRouter.h"
#include "peer/ReplyBuilder.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using atlas::test::runAtlas;
using KES::ENC_lib::UTF8ToBase64;

// The peer here is a bare PeerRouter without a content server. Some handlers capture this, so the
// members must outlive the server, which the base's TearDown stops before they are destroyed.
class DialogsOnlineRun : public atlas::test::LoopbackRun {
  protected:
    void SetUp() override {
        LoopbackRun::SetUp();
        if (HasFatalFailure()) return;
        router = std::make_unique<PeerRouter>(PeerKeys::fromRunConfig());
        accounts.install(*router);
        pages.install(*router);
        pages.page("bwm=0", "<framework><url>YndtPTA=</url><interfaz>YnJvd3Nlcg==</interfaz></framework>");
        router->on("ReportERROR", [](const DecodedRequest&, const PeerRequest&) {
            return PeerReply::of(ReplyBuilder::statusReply("ErrorREPORTED"));
        });
        // Answers by the start of the query: act=get gets the suggestion, and everything else, the
        // vote included, gets a plain ok.
        router->onPlainGet("/ss/comtranslator.php", [](const PeerRequest& r) {
            if (r.query.rfind("act=get", 0) != 0) return PeerReply::of("ok");
            // The texts travel as Base64, the two numbers as they are; the id 12 comes back as
            // tid=12 in the vote checked below.
            return PeerReply::of("id:12\nen:" + UTF8ToBase64("Skull") + "\nsug:" + UTF8ToBase64("Crâne") +
                                 "\npt:40");
        });
        inf = atlas::test::CachePairBuilder(99);
        inf.add("remote", atlas::test::bytesOf("R"), 1, "2.0.0.00");
        // Both sync replies are built from inf at the time of the request, so the pair has to stay
        // unchanged until the run ends.
        router->onPlainGet("/sync/inf.php", [this](const PeerRequest&) {
            return PeerReply::of(std::string(inf.inf.begin(), inf.inf.end()));
        });
        router->onPlainGet("/sync/dat.php", [this](const PeerRequest&) {
            return PeerReply::of(std::string(inf.dat.begin(), inf.dat.end()));
        });
        // Twice the default lifetime of 120 seconds: the run has no --fixed-step, so its 2900
        // frames take as long as the wall clock says.
        StartPeer(router->handler(), std::chrono::seconds(240));
        if (HasFatalFailure()) return;
        // The peer's address is known only once it runs, and StartPeer has already set a welcome
        // of its own, so the changed one is made here and replaces it.
        std::string welcome = AccountServer::welcomeXml(server->baseUrl());
        const std::string sync = "<SyncCache>" + UTF8ToBase64("https://sync.test.invalid/") + "</SyncCache>";
        // replace throws out_of_range when find returns npos, so the welcome has to contain
        // exactly this SyncCache element.
        welcome.replace(welcome.find(sync), sync.size(),
                        "<SyncCache>" + UTF8ToBase64(server->baseUrl() + "/sync") + "</SyncCache>");
        accounts.welcome(welcome);
        RememberStart();
    }

    BrowsePages pages;
    atlas::test::CachePairBuilder inf{99};
    std::unique_ptr<PeerRouter> router;
};

TEST_F(DialogsOnlineRun, TranslationSynchronisationAndReportReachThePeer) {
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    const auto run = runAtlas({"--headless", "--frames", "2900", "--config", Config(), "--data-dir", Data(),
                               "--input-script",
                               std::string(ATLAS_SOURCE_DIR) + "/tests/app/scripts/dialogs-online.script",
                               "--screenshot", (dir / "last.png").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.linesWith("Input script line").empty()) << run.output;
    std::vector<std::string> translator;
    for (const auto& e : router->exchanges())
        if (e.request.path == "/ss/comtranslator.php") translator.push_back(e.request.query);
    // The vote and the next fetch run side by side: their order at the server is either.
    const auto count = [&](const std::string& prefix) {
        // rfind with position 0 can match only at the start, so this counts the queries that begin
        // with the prefix.
        return std::count_if(translator.begin(), translator.end(),
                             [&](const std::string& q) { return q.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("act=get"), 2) << run.output;
    // Asserted rather than expected, because the find_if below is dereferenced and would be end()
    // without a vote.
    ASSERT_EQ(count("act=sug"), 1) << run.output;
    const auto vote = *std::find_if(translator.begin(), translator.end(),
                                    [](const std::string& q) { return q.rfind("act=sug", 0) == 0; });
    EXPECT_NE(vote.find("&tid=12&sug="), std::string::npos) << vote;
    EXPECT_NE(vote.find("&vot=1"), std::string::npos) << vote;
    // The index in the data folder has to equal the peer's byte for byte after the
    // synchronisation.
    EXPECT_EQ(atlas::test::readFile((dir / "data" / "cache.inf").string()), inf.inf) << run.output;
    const auto reports = router->decodedOf("ReportERROR");
    ASSERT_EQ(reports.size(), 1u) << run.output;
    // A missing field becomes an empty text, so the checks below fail instead of the read.
    const std::string report = reports[0].value("ErrorData").value_or("");
    EXPECT_EQ(report.rfind("Error Reported: ", 0), 0u);
    EXPECT_NE(report.find("\n--Demo:True"), std::string::npos);
    EXPECT_NE(report.find("\nDEVICE"), std::string::npos);
    EXPECT_NE(report.find("\nThe skull turns the wrong way.\n"), std::string::npos) << report;
}

} // namespace
