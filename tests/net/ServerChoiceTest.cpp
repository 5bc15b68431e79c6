// Server choice: main or asset server per row and item, the script addresses, error counts,
// and the pick among tested asset servers.
#include "QueueFixture.h"

#include "net/AssetServerPick.h"
#include "net/ServerChoice.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;

// Three kinds of input are covered: a request row with a file name for Choose_Server, a whole
// request record for ServerUrl, and a bare domain for the error count. The rows come from the
// fixture's net() through FindCT, so these tests follow the real request table. The pick among
// servers further down needs no fixture, since PickAssetServer gets its list and current server as
// arguments.
class ServerChoice : public atlas::test::QueueFixture {};

TEST_F(ServerChoice, TheRowAndTheItemDecideTheServer) {
    // The third argument is the user name that the file names are matched against. The part
    // between the # marks has to equal it as a whole: a plain search for "ana" would also hit
    // COMP#anabel#12 and send it to the main server.
    KES::GV::get().USER.Login("7", "session", "ana", "pw");
    struct Case {
        I ins;
        std::string file;
        SourceServer expected;
    } cases[] = {
        {I::DownloadENVIRONMENT, "COMP#ana#12", SourceServer::mainserver},
        {I::DownloadENVIRONMENT, "COMP#bob#12", SourceServer::assetserver},
        {I::DownloadENVIRONMENT, "COMP#anabel#12", SourceServer::assetserver}, // a name part is not the user
        {I::DownloadPAG, "P#ana#", SourceServer::mainserver},
        {I::DownloadMESH, "M#ana#1", SourceServer::assetserver}, // always
        {I::CheckLOGIN2, "", SourceServer::mainserver},          // never
        {I::MultiPACK, "", SourceServer::mainserver},            // undefiend
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Choose_Server(net().FindCT(c.ins), c.file), c.expected);
    }
    // A request without a row falls back to the main server, so callers may pass the null that a
    // failed row lookup gives.
    EXPECT_EQ(Choose_Server(nullptr, "x"), SourceServer::mainserver);
}

TEST_F(ServerChoice, TheScriptAddressFollowsTheRowAndTheCurrentAssetServer) {
    struct Case {
        I ins;
        SourceServer server;
        // The host comes from the server in the resource record and the script from the row.
        // ReportERROR appears twice to show this: with undefiend the result is only the
        // placeholder text, spaces included, with no script after it.
        std::string expected;
    } cases[] = {
        {I::DownloadMESH, SourceServer::assetserver,
         std::string(atlas::test::kAssetServer) + "/ss/comgetdata.php"},
        {I::DownloadWELCOME_MSG, SourceServer::mainserver,
         std::string(atlas::test::kMainServer) + "/ss/comwelcome.php"},
        {I::CheckLOGIN2, SourceServer::mainserver,
         std::string(atlas::test::kMainServer) + "/ss/comlogin.php"},
        {I::ReportERROR, SourceServer::mainserver,
         std::string(atlas::test::kMainServer) + "/ss/comsecure.php"},
        {I::ReportERROR, SourceServer::undefiend, "  ServerSource UNDEFINED  "},
    };
    for (const auto& c : cases) {
        DESCARGA_PENDIENTE DP;
        DP.CT = net().FindCT(c.ins);
        DP.Instruction = c.ins;
        DP.RI = std::make_shared<ResourceInf>("x", "", false, c.server);
        EXPECT_EQ(DP.ServerUrl(), c.expected);
    }
    // CT is left unset here, so there is no row to name a script and the address ends after
    // "/ss/".
    DESCARGA_PENDIENTE DP;
    DP.Instruction = I::BROWSE;
    DP.RI = std::make_shared<ResourceInf>("x", "", false, SourceServer::assetserver);
    // The address changes after the record was built, yet ServerUrl returns the new host. A
    // request that is already queued therefore follows a switch of asset server.
    net().assetsserver = "https://other.test.invalid:8443";
    platform::LogCapture log;
    EXPECT_EQ(DP.ServerUrl(), "https://other.test.invalid:8443/ss/")
        << "no row: no script, the new asset server";
    // The instruction name is joined to the message without a space, hence UNDEFINEDBROWSE.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "SourceServerFile  UNDEFINEDBROWSE"), 1);
    for (auto file : {SourceServerFile::secure, SourceServerFile::edit, SourceServerFile::getdata,
                      SourceServerFile::welcome, SourceServerFile::login, SourceServerFile::virtualfolder,
                      SourceServerFile::menu})
        EXPECT_FALSE(ScriptFile(file).empty());
    // Editing has no script of its own name; it shares comsecure.php with the ReportERROR row
    // above.
    EXPECT_EQ(ScriptFile(SourceServerFile::edit), "comsecure.php");
    EXPECT_EQ(ScriptFile(SourceServerFile::virtualfolder), "comvirtualfolder.php");
    EXPECT_EQ(ScriptFile(SourceServerFile::menu), "commenu.php");
}

TEST_F(ServerChoice, ErrorsCountOnlyAgainstAListedDomain) {
    net().assetsserver_array = {AssetServer("https://a.test"), AssetServer("https://b.test")};
    // A full script address is not a listed domain, so the count stays 0. Callers must pass the
    // bare domain exactly as listed.
    AddErrorToAssetserver("https://a.test/ss/comgetdata.php");
    EXPECT_EQ(net().assetsserver_array[0].errors, 0);
    platform::LogCapture log;
    AddErrorToAssetserver("https://a.test");
    EXPECT_EQ(net().assetsserver_array[0].errors, 1);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "AddErrorToAssetserver   https://a.test    1"), 1);
    EXPECT_TRUE(IsAssetServerActive("https://b.test"));
    // The comparison is exact here too: one trailing slash makes the server unknown.
    EXPECT_FALSE(IsAssetServerActive("https://b.test/"));
}

// Presets the results a speed test would leave, so the pick can be checked without any request.
AssetServer tested(std::string domain, float ping, int errors) {
    AssetServer s(std::move(domain));
    s.ping = ping;
    s.errors = errors;
    return s;
}

TEST(AssetServerPick, ThePassesPickAsTheCasesSay) {
    struct Case {
        const char* what;
        std::vector<AssetServer> servers;
        std::string current;
        // Zero-based position in servers, so 2 means S3.
        std::size_t expected;
    } cases[] = {
        {"pass 1 takes S2, pass 3 then S3",
         {tested("S1", 0.5f, 2), tested("S2", 0.3f, 1), tested("S3", 0.1f, 5)},
         "S1",
         2},
        {"all failed: pass 2 takes the first with fewer errors",
         {tested("S1", 9999, 3), tested("S2", 9999, 1), tested("S3", 9999, 1)},
         "S1",
         1},
        {"all failed, none with fewer errors: the current stays",
         {tested("S1", 9999, 3), tested("S2", 9999, 2)},
         "S2",
         1},
        {"current not listed: the first stays", {tested("S1", 9999, 0), tested("S2", 9999, 0)}, "X", 0},
        {"equal ping and errors: the current stays", {tested("S1", 0.2f, 0), tested("S2", 0.2f, 0)}, "S2", 1},
        {"a failed server loses against one that answered",
         {tested("S1", 9999, 0), tested("S2", 0.4f, 0)},
         "S1",
         1},
    };
    // In the first case S1 (0.5, 2 errors) gives way to S2 (0.3, 1 error), and S2 to S3, whose 0.1
    // wins in spite of 5 errors. In the second, S2 and S3 both have 1 error against 3; S3 is not
    // better than S2, so index 1 stays.
    for (const auto& c : cases)
        EXPECT_EQ(PickAssetServer(c.servers, c.current), c.expected) << c.what;
}

} // namespace
