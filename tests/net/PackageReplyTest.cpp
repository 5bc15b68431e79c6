// Package replies: the scan over the text, each item processed as a full reply, items the
// request did not ask for, items left out, broken items, and the freezing of large items.
#include "ReplyFixture.h"

#include "core/EncBase64.h"
#include "net/PackageReply.h"
#include "net/PackageScan.h"
#include "peer/ReplyRecords.h"
#include "platform/base/LogCapture.h"

#include <functional>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::PackageItem;
using atlas::peer::PeerKeys;
using atlas::peer::ReplyBuilder;
using atlas::peer::ReplyForm;
using atlas::peer::ReplyRecords;
using atlas::test::runFrames;
using platform::LogLevel;
using TaskPtr = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;

class PackageReply : public atlas::test::ReplyFixture {
  protected:
    // A package request for meshes `ids`, each with a task item of its own.
    std::shared_ptr<DESCARGA_PENDIENTE> package(const std::vector<std::string>& ids, bool freeze = false) {
        // The request for the package itself has no task; only its sub-requests have one.
        auto DP = request(I::MultiPACK, "PAQUETE#1", nullptr);
        DP->MultiPACK = true;
        DP->FreezeUntilNeeded = freeze;
        DP->SubPaquetes = std::make_shared<SubPaquetesTable>();
        for (const auto& id : ids) {
            // Kept by id, so a test can look at the outcome of each sub-request after the reply.
            // Calling package() again for the same id puts a new task in its place.
            tasks[id] = task(id);
            DP->SubPaquetes->Add(id, std::make_shared<SubPaquete>(std::make_shared<ResourceInf>(id),
                                                                  I::DownloadMESH, Recipiente(), tasks[id]));
        }
        return DP;
    }
    static PackageItem item(const std::string& id) {
        return {id, ReplyRecords::recordFor("DownloadMESH", id), false, {}};
    }
    // Gives the found ids in the order they were asked for, not in that of the registry, so the
    // result can be compared directly with the list passed in.
    static std::vector<std::string> registered(const std::vector<std::string>& ids) {
        std::vector<std::string> found;
        for (const auto& id : ids)
            if (resources().Resources_ARRAY.Find(id)) found.push_back(id);
        return found;
    }

    std::map<std::string, TaskPtr> tasks;
};

TEST_F(PackageReply, TheScanFindsEachItemInOrderAndStopsAtAnItemWithoutItsTags) {
    // Five items that vary the wrapping: plain, complete CDATA, CDATA that is never closed, a
    // closing mark without an opening one, and an item without bytes. The opening mark is removed
    // even if the closing one is lacking, while a lone closing mark stays in the payload.
    const std::string text = "<KEDATA>\n  <Tipo>PAQUETE</Tipo><O><fileID>QQ==</fileID><bytes>YQ==</bytes>"
                             "<O><fileID>Qg==</fileID><bytes><![CDATA[Yg==]]></bytes>"
                             "<O><fileID>Qw==</fileID><bytes><![CDATA[Yw==</bytes>"
                             "<O><fileID>RA==</fileID><bytes>ZA==]]></bytes><O><fileID>RQ==</fileID>";
    std::vector<std::pair<std::string, std::string>> seen;
    const std::string problem = ScanPackage(text, [&](const PackageItemText& i) {
        seen.emplace_back(std::string(i.fileId), std::string(i.payload));
        // The entry has already been added at this point, so the index, which counts from zero,
        // must equal the size less one.
        EXPECT_EQ(i.index, seen.size() - 1);
    });
    const std::vector<std::pair<std::string, std::string>> expected{
        {"QQ==", "YQ=="}, {"Qg==", "Yg=="}, {"Qw==", "Yw=="}, {"RA==", "ZA==]]>"}};
    EXPECT_EQ(seen, expected);
    // The problem names the fifth item by its index from zero. It is returned only after the four
    // readable items were passed on, so one broken item does not cost those before it.
    EXPECT_EQ(problem, "item 4 without its fileID and bytes tags");
    // No item means no call, so an empty callback is acceptable here, and a package without items
    // is no problem to report.
    EXPECT_EQ(ScanPackage("<KEDATA>\n  <Tipo>PAQUETE</Tipo></KEDATA>", {}), "");
}

TEST_F(PackageReply, EveryItemIsProcessedAsAReplyOfItsOwnInTheOrderOfTheText) {
    const std::vector<std::string> ids{"m3", "m1", "m2"};
    auto DP = package(ids);
    std::vector<std::string> order;
    // The original handler is copied before it is replaced, because the new one has to pass each
    // event on to it. Without that step the order would be recorded, but nothing would be
    // processed.
    auto processing = net().ProcessingFX;
    net().SetProcessingFX([&](const KES::FxArgs& e) {
        order.push_back(ItemIdOf(*static_cast<const KES::PP_arg&>(e).PP));
        processing.invoke(e);
    });
    std::vector<PackageItem> items;
    for (const auto& id : ids)
        items.push_back(item(id));
    // A single item in CDATA among plain ones shows that the wrapping is judged for each item and
    // not for the whole package.
    items[1].cdata = true;
    auto DeC = deliver(DP, ReplyBuilder::packageReply(items));
    // The package goes through the processing handler first, then each item goes through the same
    // handler as a reply of its own.
    EXPECT_EQ(order, (std::vector<std::string>{"PAQUETE#1", "m3", "m1", "m2"}));
    EXPECT_EQ(registered(ids), ids);
    EXPECT_EQ(resources().Resources_ARRAY.Find("m1")->Str, ReplyRecords::recordFor("DownloadMESH", "m1"));
    EXPECT_EQ(DeC->DP->SubPaquetes, nullptr); // the package record was reset
    EXPECT_EQ(net().ProcessingPendientes, 0);
    EXPECT_FALSE(net().ProcesandoBytes);
    // Compares the pointers: each task must hold the very object that is in the registry, not a
    // second one built from the same text.
    for (const auto& id : ids)
        EXPECT_EQ(tasks[id]->atlas_object, resources().Resources_ARRAY.Find(id));
}

TEST_F(PackageReply, ItemsInEveryEnvelopeFormAreDecoded) {
    for (const ReplyForm form : {ReplyForm{true, false}, ReplyForm{false, true}, ReplyForm{true, true}}) {
        // Removes the item of the previous round. Otherwise it would still be registered, and a
        // form that fails to decode would go unnoticed.
        resources().Resources_ARRAY.Delete("m1");
        auto DP = package({"m1"});
        PackageItem one = item("m1");
        one.reply = ReplyBuilder::wrap(one.reply, form, PeerKeys::fromRunConfig());
        deliver(DP, ReplyBuilder::packageReply({one}));
        EXPECT_EQ(registered({"m1"}).size(), 1u) << form.encrypted << form.base64;
    }
}

TEST_F(PackageReply, AnItemTheRequestDidNotAskForIsSkippedAndTheRestGoOn) {
    auto DP = package({"m1", "m2"});
    platform::LogCapture log;
    // The unknown item stands first, so finding both others proves that the loop went on after it.
    deliver(DP, ReplyBuilder::packageReply({item("zz"), item("m1"), item("m2")}));
    EXPECT_EQ(log.count(LogLevel::Error, " NO SE ENCUENTRA EL FileID en el paquete:   zz"), 1);
    EXPECT_EQ(registered({"m1", "m2"}).size(), 2u);
}

TEST_F(PackageReply, ASubRequestWhoseIdDiffersFromItsKeyIsAHashError) {
    auto DP = package({"m1"});
    // Stored under the key "m9" but made for the resource "other". The item is therefore found by
    // its key and only then fails the comparison of ids, which is a different error from an item
    // that is not found.
    DP->SubPaquetes->Add("m9", std::make_shared<SubPaquete>(std::make_shared<ResourceInf>("other"),
                                                            I::DownloadMESH, Recipiente(), task("m9")));
    platform::LogCapture log;
    deliver(DP, ReplyBuilder::packageReply({item("m1"), item("m9")}));
    EXPECT_EQ(
        log.count(LogLevel::Error, "ERROR EN EL HASH DEL PAQUETE   1    recibido:m9     esperado:other"), 1);
}

// A sub-request the reply does not serve fails instead of waiting for ever.
TEST_F(PackageReply, SubRequestsTheReplyLeavesOutFailAndTheirReceiversAreServed) {
    auto DP = package({"m1", "m2", "m3"});
    auto receiver = task("m2");
    // A second task that waits for m2 without being part of the package. It must learn of the
    // failure too, since no other reply would come to release it.
    resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(receiver, "m2", Recipiente());
    std::vector<PackageItem> items{item("m1"), item("m3")};
    deliver(DP, ReplyBuilder::packageReply(items));
    EXPECT_TRUE(tasks["m2"]->ready);
    EXPECT_TRUE(tasks["m2"]->error);
    EXPECT_EQ(tasks["m2"]->server_msg, "not in the package reply");
    EXPECT_FALSE(tasks["m1"]->error);
    EXPECT_EQ(resources().Resources_ARRAY.Find("m2"), nullptr); // asked again on the next lookup
    // The tasks of the sub-requests fail during delivery itself, whereas the waiting receivers are
    // served by the frames that follow.
    runFrames(2);
    EXPECT_TRUE(receiver->ready);
    EXPECT_TRUE(receiver->error);
    EXPECT_EQ(receiver->server_msg, "not in the package reply");
}

TEST_F(PackageReply, ItemsThatCannotBeReadTakeTheFailurePathAlone) {
    struct Case {
        const char* what;
        std::function<void(PackageItem&)> breakIt;
    } cases[] = {{"not Base64", [](PackageItem& i) { i.rawPayload = "!!not*base64!!"; }},
                 {"no type", [](PackageItem& i) { i.reply = "<KEDATA><Tipo>MESH</Tipo>"; }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends with the connection marked as lost, so it is set back here. Otherwise the
        // second case would pass on the state left by the first.
        net().Connection = KES::GV_packs::ConnectioState::Ready;
        auto DP = package({"m1", "m2"});
        std::vector<PackageItem> items{item("m1"), item("m2")};
        // Only m1 is damaged. The package around it stays readable, and m2 after it has to be
        // registered as usual.
        c.breakIt(items[0]);
        platform::LogCapture log;
        deliver(DP, ReplyBuilder::packageReply(items));
        EXPECT_NE(resources().Resources_ARRAY.Find("m2"), nullptr);
        EXPECT_EQ(net().Connection, KES::GV_packs::ConnectioState::Lost);
        EXPECT_EQ(log.count(LogLevel::Message, "Intentar_Descarga_de_nuevo : Intento  0       m1"), 1);
        EXPECT_EQ(net().DESCARGAS_PENDIENTES_ARRAY.FirstHolding("m1"), nullptr) << "not asked again at once";
        // The task is left waiting and not marked as failed, unlike that of an item the reply
        // leaves out, because an unreadable item still counts as one to be tried again.
        EXPECT_FALSE(tasks["m1"]->ready);
        // Cleared so that finding m2 in the next case shows that it was registered by that case.
        resources().Resources_ARRAY.Delete("m2");
    }
}

TEST_F(PackageReply, AFileUnfoundItemMarksOnlyItsOwnId) {
    auto DP = package({"m1", "m2"});
    std::vector<PackageItem> items{item("m1"), item("m2")};
    items[0].reply = ReplyBuilder::statusReply("FileUNFOUND");
    deliver(DP, ReplyBuilder::packageReply(items));
    // The server's answer that the file does not exist is itself registered, as a marker of its
    // own type. An item missing from the reply leaves no entry in the registry.
    EXPECT_EQ(resources().Resources_ARRAY.Find("m1")->type, KES::AtlasType::ATLAS_NOTFOUND);
    EXPECT_EQ(resources().Resources_ARRAY.Find("m2")->type, KES::AtlasType::ATLAS_Mesh);
    EXPECT_TRUE(tasks["m1"]->error);
}

TEST_F(PackageReply, LargeItemsOfAFreezingPackageAreParked) {
    struct Case {
        bool freeze;
        std::size_t size;
        bool parked;
    };
    // The three cases pin the rule from both sides: 20000 characters are processed at once, 20001
    // are parked, and without the freeze flag even 200000 are not.
    for (const Case c : {Case{true, 20000, false}, Case{true, 20001, true}, Case{false, 200000, false}}) {
        SCOPED_TRACE(c.size);
        resources().Resources_ARRAY.Delete("m1");
        // The counter and the slots are cleared together, so that nothing parked by an earlier
        // case is counted or found in this one.
        net().Freezed = 0;
        for (auto& slot : net().FreezedUntilNeeded)
            slot.reset();
        auto DP = package({"m1"}, c.freeze);
        std::string reply = ReplyRecords::recordFor("DownloadMESH", "m1");
        // Pads the record with spaces to the exact length under test, which leaves its content as
        // it was.
        reply.resize(c.size, ' ');
        deliver(DP, ReplyBuilder::packageReply({{"m1", reply, false, {}}}));
        EXPECT_EQ(net().Freezed, c.parked ? 1 : 0);
        // A parked item must not be in the registry yet, since the next lookup has to find it
        // among the frozen ones and process it there.
        EXPECT_EQ(resources().Resources_ARRAY.Find("m1") == nullptr, c.parked);
        if (c.parked) {
            // Asked for again, the parked item is processed at once.
            resources().Buscar_RECURSO_O_DESCARGAR(task("m1"), "m1", Recipiente(), I::DownloadMESH);
            EXPECT_NE(resources().Resources_ARRAY.Find("m1"), nullptr);
            EXPECT_EQ(net().Freezed, 0);
            // The item came out of its slot, so the lookup must not cause another download.
            EXPECT_TRUE(transport->requests().empty());
        }
    }
}

TEST_F(PackageReply, APackageWithoutItemsOrWithoutSubRequestsEndsQuietly) {
    auto empty = package({});
    auto DeC = deliver(empty, ReplyBuilder::packageReply({}));
    EXPECT_EQ(DeC->DP->MultiPACK, false);
    auto bare = package({});
    // No table at all, as opposed to the empty one above. The items of the reply are then passed
    // over without the error for an unknown id, and nothing is registered.
    bare->SubPaquetes.reset();
    platform::LogCapture log;
    deliver(bare, ReplyBuilder::packageReply({item("m1")}));
    EXPECT_EQ(log.count(LogLevel::Error, "NO SE ENCUENTRA"), 0);
    EXPECT_EQ(resources().Resources_ARRAY.Find("m1"), nullptr);
    // Even a reply that serves nothing has to give back its place in the counter of replies being
    // processed.
    EXPECT_EQ(net().ProcessingPendientes, 0);
}

} // namespace
