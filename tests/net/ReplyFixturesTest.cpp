// The malformed reply fixtures (fixtures/replies, written by make_fixtures.py): each takes its
// failure path, never a crash, and leaves the processing state clean.
#include "ReplyFixture.h"

#include <fstream>
#include <sstream>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using KES::GV_packs::ConnectioState;

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/net/fixtures/replies/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReplyFixtures : public atlas::test::ReplyFixture {};

TEST_F(ReplyFixtures, MalformedServiceRepliesTakeTheirFailurePath) {
    struct Case {
        const char* file;
        bool formatError; // the retry path; otherwise the task item fails with `message`
        const char* message;
    };
    const Case cases[] = {
        {"tipo-at-index-8.xml", true, ""},
        {"tipo-tab-indent.xml", true, ""},
        {"base64-broken-after-probe.txt", true, ""},
        {"html-lowercase.html", true, ""},
        {"status-without-respuesta.xml", false, ""},
        {"status-not-xml.xml", false, "FORMAT_ERROR: ServerRESPONSE reply is not XML"},
        {"remoteerror-without-link2_url.xml", false, "FORMAT_ERROR: REMOTEERROR without link2_url"},
        {"framework-without-framework.xml", false, "FORMAT_ERROR: FRAMEWORK without framework"},
        {"unknown-type.xml", false, "TIPO NO RECONOCIDO: VIDEO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string body = fixture(c.file);
        ASSERT_FALSE(body.empty());
        ResetReplyState();
        net().Connection = ConnectioState::Ready;
        auto TI = task("f1");
        auto DeC = deliver(request(I::BROWSE, "f1", TI), body);
        EXPECT_EQ(DeC->FORMAT_ERROR, c.formatError);
        EXPECT_EQ(net().Connection, c.formatError ? ConnectioState::Lost : ConnectioState::Ready);
        EXPECT_EQ(TI->ready, !c.formatError);
        if (!c.formatError) {
            EXPECT_TRUE(TI->error);
            EXPECT_EQ(TI->server_msg, c.message);
        }
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
        platform::Scene::current().routines().stopAll(net().DownloaderMH.get());
    }
}

TEST_F(ReplyFixtures, MalformedPackagesServeWhatTheyCanAndFailOrRetryTheRest) {
    enum class Item { registered, failed, retried };
    struct Case {
        const char* file;
        Item m1;
        Item m2;
    };
    const Case cases[] = {
        {"package-item-without-bytes-close.xml", Item::registered, Item::failed},
        {"package-cdata-unclosed.xml", Item::registered, Item::registered},
        {"package-cdata-close-only.xml", Item::retried, Item::registered},
        {"package-id-not-base64.xml", Item::failed, Item::registered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetReplyState();
        net().Connection = KES::GV_packs::ConnectioState::Ready;
        for (const char* id : {"m1", "m2"})
            resources().Resources_ARRAY.Delete(id);
        auto DP = request(I::MultiPACK, "PAQUETE#f", nullptr);
        DP->MultiPACK = true;
        DP->SubPaquetes = std::make_shared<SubPaquetesTable>();
        std::map<std::string, std::shared_ptr<KES::TASK_lib::TASK_ITEM>> tasks;
        for (const char* id : {"m1", "m2"}) {
            tasks[id] = task(id);
            DP->SubPaquetes->Add(id, std::make_shared<SubPaquete>(std::make_shared<ResourceInf>(id),
                                                                  I::DownloadMESH, Recipiente(), tasks[id]));
        }
        deliver(DP, fixture(c.file));
        for (const auto& [id, expected] : {std::pair{"m1", c.m1}, std::pair{"m2", c.m2}}) {
            SCOPED_TRACE(id);
            const auto& TI = tasks[id];
            switch (expected) {
            case Item::registered:
                EXPECT_NE(resources().Resources_ARRAY.Find(id), nullptr);
                EXPECT_FALSE(TI->error);
                break;
            case Item::failed:
                EXPECT_TRUE(TI->ready);
                EXPECT_TRUE(TI->error);
                EXPECT_EQ(TI->server_msg, "not in the package reply");
                break;
            case Item::retried:
                EXPECT_FALSE(TI->ready);
                break;
            }
        }
        const bool retrying = c.m1 == Item::retried || c.m2 == Item::retried;
        EXPECT_EQ(net().Connection, retrying ? ConnectioState::Lost : ConnectioState::Ready);
        EXPECT_FALSE(net().ProcesandoBytes);
        EXPECT_EQ(net().ProcessingPendientes, 0);
        platform::Scene::current().routines().stopAll(net().DownloaderMH.get());
    }
}

} // namespace
