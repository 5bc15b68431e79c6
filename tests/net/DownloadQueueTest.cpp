// The download queue: what each form of ComunicateWithSever makes, unique ids for unnamed
// requests, requests without a request type, a key queued twice, and the processing queue.
#include "QueueFixture.h"

#include "net/DuplicateCheck.h"
#include "platform/base/LogCapture.h"

#include <gmock/gmock.h>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;

// Tests the tables between a request and its processing: pending downloads, downloads in progress
// and pending processing. Each has a counter that must agree with its list.
class DownloadQueue : public atlas::test::QueueFixture {
  protected:
    // Returns null unless exactly one request is pending, so one null check in the test covers
    // both a lost request and a doubled one.
    static std::shared_ptr<DESCARGA_PENDIENTE> only() {
        const auto all = net().DESCARGAS_PENDIENTES_ARRAY.Snapshot();
        return all.size() == 1 ? all.front() : nullptr;
    }
};

// Each row calls one overload and lists what the queued record must hold, so the defaults of the
// short forms are fixed here. A new overload needs its own row.
TEST_F(DownloadQueue, EveryFormEndsInTheFullOne) {
    const Recipiente who(42);
    auto subs = std::make_shared<SubPaquetesTable>();
    struct Case {
        const char* form;
        std::function<void(TaskItemPtr)> call;
        std::vector<std::string> values;
        // An empty id stands for a form that names no file, and the test then expects a made-up
        // key.
        std::string id, hash;
        SourceServer server;
        bool recipient, multi, freeze;
    } cases[] = {
        {"none",
         [](TaskItemPtr t) { ComunicateWithSever(t, I::OpenHISTOLOGYPANEL); },
         {},
         "",
         "",
         SourceServer::mainserver,
         false,
         false,
         false},
        {"values",
         [](TaskItemPtr t) { ComunicateWithSever(t, I::ReportERROR, {"e"}); },
         {"e"},
         "",
         "",
         SourceServer::mainserver,
         false,
         false,
         false},
        {"values, file",
         [](TaskItemPtr t) { ComunicateWithSever(t, I::SaveHISTOLOGY, {"d"}, "H1"); },
         {"d"},
         "H1",
         "",
         SourceServer::mainserver,
         false,
         false,
         false},
        {"values, file, hash",
         [](TaskItemPtr t) { ComunicateWithSever(t, I::SaveHISTOLOGY, {"d"}, "H1", "h"); },
         {"d"},
         "H1",
         "h",
         SourceServer::mainserver,
         false,
         false,
         false},
        {"values, file, recipient",
         [&](TaskItemPtr t) { ComunicateWithSever(t, I::SaveHISTOLOGY, {"d"}, "H1", who); },
         {"d"},
         "H1",
         "",
         SourceServer::mainserver,
         true,
         false,
         false},
        {"values, file, hash, recipient, server",
         [&](TaskItemPtr t) {
             ComunicateWithSever(t, I::SaveHISTOLOGY, {"d"}, "H1", "h", who, SourceServer::assetserver);
         },
         {"d"},
         "H1",
         "h",
         SourceServer::assetserver,
         true,
         false,
         false},
        {"package flag and table",
         [&](TaskItemPtr t) {
             // The last two arguments are the package flag and the table of sub-packages. Only
             // this row expects MultiPACK.
             ComunicateWithSever(t, I::SaveHISTOLOGY, {"d"}, "H1", "h", who, SourceServer::mainserver, true,
                                 subs);
         },
         {"d"},
         "H1",
         "h",
         SourceServer::mainserver,
         true,
         true,
         false},
        {"full",
         [&](TaskItemPtr t) {
             // The full form takes a finished ResourceInf instead of id and hash, and its last
             // argument is the freeze flag.
             ComunicateWithSever(t, I::SaveHISTOLOGY, {"d"}, std::make_shared<ResourceInf>("H1"), who, false,
                                 nullptr, true);
         },
         {"d"},
         "H1",
         "",
         SourceServer::mainserver,
         true,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Drops the request of the previous row, so that only() sees one record. The table of
        // request types has to be filled again afterwards, because a request without a type is
        // dropped.
        KES::GV::Rebuild();
        net().CTs = CreateComunicationTypes();
        auto TI = task(c.id);
        c.call(TI);
        const auto DP = only();
        ASSERT_NE(DP, nullptr);
        EXPECT_EQ(DP->TI, TI);
        EXPECT_EQ(DP->ParamFieldsValues, c.values);
        if (c.id.empty()) {
            // The number is not fixed, since it depends on how many unnamed requests were made
            // before.
            EXPECT_THAT(DP->Key(), testing::MatchesRegex("DP#[0-9]+"));
        } else {
            EXPECT_EQ(DP->Key(), c.id);
            // The forms that take an id as text build their own ResourceInf and set ForceDownload.
            // The full form leaves the caller's object as it is, so the flag stays false there.
            EXPECT_EQ(DP->RI->ForceDownload, std::string(c.form) != "full");
        }
        EXPECT_EQ(DP->RI->DataHash, c.hash);
        EXPECT_EQ(DP->RI->SourceServer, c.server);
        EXPECT_EQ(DP->recipiente.has_value(), c.recipient);
        EXPECT_EQ(DP->MultiPACK, c.multi);
        EXPECT_EQ(DP->FreezeUntilNeeded, c.freeze);
        EXPECT_TRUE(DP->esperando);
        EXPECT_EQ(DP->CT->Instruction, DP->Instruction);
        EXPECT_EQ(net().descargas_pendientes, 1);
    }
}

// The same instruction is sent twice without a file. Under a shared key the second would be merged
// into the first and its task would not get a request of its own.
TEST_F(DownloadQueue, UnnamedRequestsCoexistUnderUniqueIds) {
    ComunicateWithSever(task("a"), I::OpenHISTOLOGYPANEL);
    ComunicateWithSever(task("b"), I::OpenHISTOLOGYPANEL);
    const auto all = net().DESCARGAS_PENDIENTES_ARRAY.Snapshot();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0]->Key(), all[1]->Key());
    EXPECT_EQ(net().descargas_pendientes, 2);
}

// Covers an empty table and a table without a row for the instruction. Each has its own error
// line, but the outcome is the same: nothing is queued and the counter stays at 0.
TEST_F(DownloadQueue, ARequestWithoutRequestTypeIsDroppedAndItsTaskFails) {
    struct Case {
        const char* what;
        bool table;
        const char* logged;
    } cases[] = {{"table not built", false, "El array de instrucciones de comunicacion esta NULL"},
                 {"no row", true, "NO SE HA ENCONTRADO NINGUN METODO DE COMUNICACION   undefined"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.table) net().CTs.clear();
        platform::LogCapture log;
        auto TI = task("x");
        ComunicateWithSever(TI, I::undefined, {"v"}, "x");
        EXPECT_TRUE(net().DESCARGAS_PENDIENTES_ARRAY.empty());
        EXPECT_EQ(net().descargas_pendientes, 0);
        EXPECT_TRUE(log.count(platform::LogLevel::Error, c.logged) == 1);
        // The task must be marked ready as well as failed, so that code waiting for it to finish
        // does not wait for ever.
        EXPECT_TRUE(TI->ready);
        EXPECT_TRUE(TI->error);
        // Restores the table that the first case cleared, so the second one fails for its own
        // reason.
        net().CTs = CreateComunicationTypes();
    }
}

// The second request is merged into the first: the record keeps its first task but takes over the
// newer values, so "new" is what will be sent.
TEST_F(DownloadQueue, AKeyQueuedTwiceIsListedOnceWithTheNewerValues) {
    auto first = task("H1");
    auto second = task("H1");
    ComunicateWithSever(first, I::SaveHISTOLOGY, {"old"}, "H1");
    ComunicateWithSever(second, I::SaveHISTOLOGY, {"new"}, "H1");
    const auto DP = only();
    ASSERT_NE(DP, nullptr);
    EXPECT_EQ(DP->ParamFieldsValues, std::vector<std::string>{"new"});
    EXPECT_EQ(DP->TI, first);
    EXPECT_EQ(net().descargas_pendientes, 1);
    // Only the first task is finished by hand. The second must follow, since its own request is no
    // longer in the list.
    first->Set_ITEM_Ready();
    EXPECT_TRUE(second->ready);
    // Queuing the same record again (a retry) changes nothing.
    EXPECT_EQ(Anadir_DESCARGA_PENDIENTE(DP), DP);
    EXPECT_EQ(net().descargas_pendientes, 1);
}

TEST_F(DownloadQueue, ARequeuedRequestWithoutRowGetsItsRowAgain) {
    // Built by hand without a CT, as a request that comes back to the queue may be. Queuing it
    // must look up the row for its instruction.
    auto DP = std::make_shared<DESCARGA_PENDIENTE>();
    DP->Instruction = I::DownloadMESH;
    DP->RI = std::make_shared<ResourceInf>("M1", "", false, SourceServer::assetserver);
    DP->TI = task("M1");
    // The return value is the record that carries the request, which need not be the one passed
    // in. Here the mesh ends up as an entry in a package, so callers must go on with the result.
    const auto carrier = Anadir_DESCARGA_PENDIENTE(DP);
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(carrier->MultiPACK);
    EXPECT_TRUE(carrier->SubPaquetes->Contains("M1"));
}

TEST_F(DownloadQueue, TheTablesCountTheirEntriesAndRemoveByIdentity) {
    ComunicateWithSever(task("H1"), I::SaveHISTOLOGY, {"d"}, "H1");
    const auto DP = only();
    ASSERT_TRUE(Eliminar_DESCARGA_PENDIENTE(DP));
    // A second removal returns false and must not lower the counter again, which would take it to
    // -1.
    EXPECT_FALSE(Eliminar_DESCARGA_PENDIENTE(DP));
    EXPECT_EQ(net().descargas_pendientes, 0);

    // The pending record is used again after its removal. The shared pointer keeps it alive while
    // it moves to the list of downloads in progress.
    const auto DeC = Anadir_DESCARGA_EN_CURSO(DP);
    EXPECT_EQ(net().descargas_en_curso, 1);
    EXPECT_EQ(*net().DESCARGAS_EN_CURSO_ARRAY.Find("H1"), DeC);
    ASSERT_TRUE(Eliminar_DESCARGA_EN_CURSO(DeC));
    EXPECT_EQ(net().descargas_en_curso, 0);

    // The processing handler runs inside the call and sees the entry listed.
    bool listedDuringHandler = false;
    // The entry must be listed before the handler is called, because a handler may look for it or
    // remove it while it runs.
    net().SetProcessingFX(
        [&](const KES::FxArgs&) { listedDuringHandler = net().Procesamientos_Pendientes.Contains("H1"); });
    const auto PP = Add_Procesamientos_Pendiente(DeC);
    EXPECT_TRUE(listedDuringHandler);
    EXPECT_TRUE(PP->esperando);
    EXPECT_EQ(net().ProcessingPendientes, 1);
    // The reset may clear the data from which the key is made, so the entry has to be found by
    // identity and not by looking up its key.
    DeC->Reset(); // handlers reset the record before they remove it
    EXPECT_TRUE(Eliminar_Procesamiento_Pendiente(PP));
    EXPECT_EQ(net().ProcessingPendientes, 0);
    EXPECT_TRUE(net().Procesamientos_Pendientes.empty());
}

// Two separate downloads share the key X. Both must reach the handler, but the list holds one
// entry per key, so the counter stays at 1 and one warning names the key.
TEST_F(DownloadQueue, ASecondProcessingEntryUnderOneKeyIsProcessedButNotListed) {
    auto DP = std::make_shared<DESCARGA_PENDIENTE>();
    DP->RI = std::make_shared<ResourceInf>("X");
    platform::LogCapture log;
    Add_Procesamientos_Pendiente(std::make_shared<DESCARGA_EN_CURSO>(DP));
    Add_Procesamientos_Pendiente(std::make_shared<DESCARGA_EN_CURSO>(DP));
    EXPECT_EQ(processed.size(), 2u);
    EXPECT_EQ(net().ProcessingPendientes, 1);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "X"), 1);
}

TEST_F(DownloadQueue, TheDownloadLogNamesEachTransfer) {
    ComunicateWithSever(task("H1"), I::SaveHISTOLOGY, {"d"}, "H1");
    const auto DP = only();
    // Moves the request by hand from pending to in progress, the state the log line reports.
    Eliminar_DESCARGA_PENDIENTE(DP);
    Anadir_DESCARGA_EN_CURSO(DP);
    // Opened after the queue calls, so that only lines from Log_ColaDeDescargads are counted.
    platform::LogCapture log;
    Log_ColaDeDescargads();
    EXPECT_EQ(log.count(platform::LogLevel::Message, "ARCHIVO DESCARGANDOSE:  SaveHISTOLOGY  H1"), 1);
}

} // namespace
