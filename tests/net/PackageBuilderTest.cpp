// Package batching: which requests share a package, the limits, the listing text the server
// decodes, and the scheduler gap that a join sets.
#include "QueueFixture.h"

#include "core/EncGzip.h"
#include "net/PackageBuilder.h"
#include "peer/PackageListing.h"

#include <gmock/gmock.h>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::PackageListing;

class PackageBuilder : public atlas::test::QueueFixture {
  protected:
    static std::vector<std::shared_ptr<DESCARGA_PENDIENTE>> packages() {
        auto all = net().DESCARGAS_PENDIENTES_ARRAY.Snapshot();
        // Filters the local list and not the queue, so single requests stay pending and only
        // disappear from what the test looks at. The order of the snapshot is kept, and several
        // tests rely on it through front() and the indexes.
        std::erase_if(all, [](const auto& DP) { return !DP->MultiPACK; });
        return all;
    }
    static std::shared_ptr<ResourceInf> resource(const std::string& id, bool notImportant = false) {
        auto RI = std::make_shared<ResourceInf>(id);
        RI->NotImportant = notImportant;
        return RI;
    }
    // Goes straight to ComunicateWithSever with a new task and its own resource, which lets a test
    // set NotImportant. Tests that need to keep hold of the task use lookup instead.
    static void ask(I ins, const std::string& id, bool notImportant = false) {
        ComunicateWithSever(task(id), ins, {}, resource(id, notImportant), Recipiente(), false, nullptr,
                            false);
    }
};

TEST_F(PackageBuilder, AFirstRequestBecomesAPackageAndASecondJoinsIt) {
    // A value that neither step would produce by itself, so an untouched gap can be told from one
    // that was set. It must still be -10 after the first request and 5 after the join.
    Tiempo_Entre_Intentos_De_Descarga = -10;
    auto first = task("M1");
    lookup(first, I::DownloadMESH, "M1");
    ASSERT_EQ(packages().size(), 1u);
    const auto package = packages().front();
    EXPECT_THAT(package->Key(), testing::MatchesRegex("PAQUETE#[0-9]+"));
    EXPECT_EQ(package->Instruction, I::MultiPACK_CACHEABLE);
    EXPECT_EQ(package->CT->Instruction, I::MultiPACK_CACHEABLE);
    EXPECT_TRUE(package->esperando);
    // A package carries no task of its own. The task of each request hangs on its sub-request,
    // where the reply finds it by item id.
    EXPECT_EQ(package->TI, nullptr);
    EXPECT_TRUE(package->RI->ForceDownload);
    EXPECT_EQ(package->RI->SourceServer, SourceServer::assetserver);
    EXPECT_EQ((*package->SubPaquetes->Find("M1"))->TI, first);
    EXPECT_EQ(Tiempo_Entre_Intentos_De_Descarga, -10) << "starting a package leaves the gap";
    EXPECT_EQ(net().descargas_pendientes, 1);

    lookup(task("M2"), I::DownloadMESH, "M2");
    ASSERT_EQ(packages().size(), 1u);
    EXPECT_EQ(package->SubPaquetes->size(), 2u);
    EXPECT_EQ(Tiempo_Entre_Intentos_De_Descarga, 5) << "a join puts the scheduler off";
    // Joining adds a sub-request and not another download, so both the counter and the queue stay
    // at one entry.
    EXPECT_EQ(net().descargas_pendientes, 1);
    EXPECT_EQ(net().DESCARGAS_PENDIENTES_ARRAY.size(), 1u);
}

TEST_F(PackageBuilder, OnlyRequestsOfOneMethodServerAndImportanceShareAPackage) {
    net().DescargasPorPaquete = 2500;
    net().MaxListadoDePaqueteLength = 7000;
    KES::GV::get().USER.Login("7", "session", "ana", "pw");
    struct Case {
        const char* what;
        I firstIns;
        std::string firstId;
        bool firstNotImportant;
        I secondIns;
        std::string secondId;
        bool secondNotImportant;
        std::size_t packages;
    } cases[] = {
        {"structure (GET) and mesh (cacheable GET)", I::DownloadESTRUCTURE, "E1", false, I::DownloadMESH,
         "M1", false, 2},
        {"texture and mesh", I::DownloadTEXTURE, "T1", false, I::DownloadMESH, "M1", false, 1},
        {"structure and histology, both GET", I::DownloadESTRUCTURE, "E1", false, I::DownloadHISTOLOGY, "H1",
         false, 1},
        {"important and not important", I::DownloadTRANSLATION, "t_1", true, I::DownloadTEXTURE, "T1", false,
         2},
        {"two not important", I::DownloadTRANSLATION, "t_1", true, I::DownloadTRANSLATION, "t_2", true, 1},
        {"own item (main server) and other (asset server)", I::DownloadENVIRONMENT, "C#ana#1", false,
         I::DownloadENVIRONMENT, "C#bob#1", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KES::GV::Rebuild();
        // The login has to be repeated after Rebuild, as does the table of communication types.
        // Without the user name "ana", the item "C#ana#1" would not be recognised as the user's
        // own in the last case.
        KES::GV::get().USER.Login("7", "session", "ana", "pw");
        net().CTs = CreateComunicationTypes();
        ask(c.firstIns, c.firstId, c.firstNotImportant);
        ask(c.secondIns, c.secondId, c.secondNotImportant);
        EXPECT_EQ(packages().size(), c.packages);
    }
}

TEST_F(PackageBuilder, PlainAndCacheableRequestsGiveTheTwoPackageInstructions) {
    ask(I::DownloadESTRUCTURE, "E1");
    ask(I::DownloadMESH, "M1");
    ASSERT_EQ(packages().size(), 2u);
    // The indexes follow the order of the requests: the structure was asked for first and opened
    // the plain package.
    EXPECT_EQ(packages()[0]->Instruction, I::MultiPACK);
    EXPECT_EQ(packages()[1]->Instruction, I::MultiPACK_CACHEABLE);
}

TEST_F(PackageBuilder, TheListingGroupsByInstructionNumber) {
    // The mesh is asked for first but listed last, which shows that the groups follow the
    // instruction and not the order of arrival.
    lookup(task("M1"), I::DownloadMESH, "M1", "h1");
    lookup(task("T1"), I::DownloadTEXTURE, "T1");
    lookup(task("T2"), I::DownloadTEXTURE, "T2", "h2");
    ASSERT_EQ(packages().size(), 1u);
    const auto& subs = packages().front()->SubPaquetes;
    // A dollar sign separates the groups, a comma the items of a group, and a question mark comes
    // before the hash. An item without a hash has no question mark.
    EXPECT_EQ(ListadoText(*subs), "DownloadTEXTURE|T1,T2?h2$DownloadMESH|M1?h1");

    const auto listing = PackageListing::decode(GenerarListadoDeSubpaquetes(subs));
    ASSERT_TRUE(listing.ok()) << listing.error;
    EXPECT_TRUE(listing.headerWasOnes);
    ASSERT_EQ(listing.groups.size(), 2u);
    EXPECT_EQ(listing.groups[0].instruction, "DownloadTEXTURE");
    EXPECT_THAT(listing.entriesOf("DownloadTEXTURE"),
                testing::UnorderedElementsAre(atlas::peer::ListingEntry{"T1", ""},
                                              atlas::peer::ListingEntry{"T2", "h2"}));
    EXPECT_THAT(listing.entriesOf("DownloadMESH"),
                testing::ElementsAre(atlas::peer::ListingEntry{"M1", "h1"}));
    // Each item counts its id, its hash and 2 more: 6 for M1, 4 for T1 and 6 for T2, 16 in all.
    // The instruction names are not part of this sum.
    EXPECT_EQ(Get_listado_length(*packages().front()), (2 + 2 + 2) + (2 + 0 + 2) + (2 + 2 + 2));
}

TEST_F(PackageBuilder, TheAndroidLimitStartsASecondPackageAtThe51stRequest) {
    net().DescargasPorPaquete = 50;
    // High enough to leave the number of requests as the only limit. M1 to M9 count 4 each and M10
    // to M50 count 5 each, 36 + 205 = 241 in all.
    net().MaxListadoDePaqueteLength = 7000;
    for (int i = 1; i <= 51; ++i)
        ask(I::DownloadMESH, "M" + std::to_string(i));
    ASSERT_EQ(packages().size(), 2u);
    EXPECT_EQ(packages()[0]->SubPaquetes->size(), 50u);
    EXPECT_EQ(packages()[1]->SubPaquetes->size(), 1u);
    EXPECT_TRUE(packages()[1]->SubPaquetes->Contains("M51"));
}

TEST_F(PackageBuilder, TheListingLimitIsStrict) {
    // M1 counts 2 + 0 + 2 = 4; joining M2 needs 4 + 2 + 0 + 2 = 8 < the limit.
    for (const auto& [limit, expected] : std::vector<std::pair<int, std::size_t>>{{8, 2}, {9, 1}}) {
        SCOPED_TRACE(limit);
        KES::GV::Rebuild();
        net().CTs = CreateComunicationTypes();
        // Set after Rebuild, so that the rebuilt globals cannot undo it. A limit of 8 fails the
        // comparison 8 < 8 and opens a second package, while 9 lets M2 join.
        net().MaxListadoDePaqueteLength = limit;
        ask(I::DownloadMESH, "M1");
        ask(I::DownloadMESH, "M2");
        EXPECT_EQ(packages().size(), expected);
    }
}

TEST_F(PackageBuilder, APackageTakenBySenderReceivesNothingMore) {
    ask(I::DownloadMESH, "M1");
    // Keeps a pointer of its own, so that the package can still be examined after it has left the
    // queue.
    const auto taken = packages().front();
    ASSERT_TRUE(Eliminar_DESCARGA_PENDIENTE(taken)); // what the sender does first
    ask(I::DownloadMESH, "M2");
    ASSERT_EQ(packages().size(), 1u);
    EXPECT_NE(packages().front(), taken);
    // A request added to a package that is already being sent would not be in its listing and
    // would get no answer. Taking the package out of the queue is what closes it to further joins.
    EXPECT_EQ(taken->SubPaquetes->size(), 1u);
}

TEST_F(PackageBuilder, AnItemAskedTwiceIsListedOnceAndTheSecondTaskWaits) {
    auto first = task("M1");
    auto second = task("M1");
    lookup(first, I::DownloadMESH, "M1");
    lookup(second, I::DownloadMESH, "M1");
    ASSERT_EQ(packages().size(), 1u);
    EXPECT_EQ(packages().front()->SubPaquetes->size(), 1u);
    // Only the first task is attached to the download. The second becomes ready through it, which
    // shows that it was registered as waiting and not forgotten when the duplicate was left out of
    // the listing.
    first->Set_ITEM_Ready();
    EXPECT_TRUE(second->ready);
}

TEST_F(PackageBuilder, TheFirstPackageWithRoomIsFoundBehindManyFullOnes) {
    // With room for one request each, the loop leaves 300 full packages, so the search has to get
    // past a long run of them.
    net().DescargasPorPaquete = 1;
    for (int i = 0; i < 300; ++i)
        ask(I::DownloadMESH, "M" + std::to_string(i));
    ASSERT_EQ(packages().size(), 300u);
    net().DescargasPorPaquete = 2; // every package has room again: the first in slot order wins
    ask(I::DownloadMESH, "X");
    ASSERT_EQ(packages().size(), 300u);
    EXPECT_TRUE(packages().front()->SubPaquetes->Contains("X"));
    // X has filled the first package up to 2. Once that is removed, the next one holds a single
    // request and has room for Y.
    Eliminar_DESCARGA_PENDIENTE(packages().front());
    ask(I::DownloadMESH, "Y"); // the next one with room
    EXPECT_TRUE(packages().front()->SubPaquetes->Contains("Y"));
}

} // namespace
