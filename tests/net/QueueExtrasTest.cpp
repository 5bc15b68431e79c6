// The smaller offers of the queue: instruction names, the frozen list, the bundle table, the
// response-header helper and the XML text of uploads.
#include "QueueFixture.h"

#include "net/AssetBundleTable.h"
#include "net/DownloadHelper.h"
#include "net/FrozenList.h"
#include "net/InstructionHelpers.h"
#include "net/XmlText.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;

// Exercises the queue's small helpers directly, mostly without sending a request. The tests work
// on the shared network globals through net(), fresh for each test, and several change slots or
// counters by hand to reach a state that the helpers must cope with. Log captures check what is
// reported and, for cookies, what is kept out.
class QueueExtras : public atlas::test::QueueFixture {};

TEST_F(QueueExtras, InstructionNamesMatchExactly) {
    platform::LogCapture log;
    EXPECT_EQ(InstructionNameToNumber("MultiPACK"), I::MultiPACK);
    EXPECT_EQ(InstructionNameToNumber("multipack"), I::undefined);
    EXPECT_EQ(InstructionNameToNumber("Nothing"), I::undefined);
    EXPECT_EQ(log.count(platform::LogLevel::Message, "Instruction NOT FOUND...several error"), 2);

    // The undefined entries are free slots. DownloadTEXTURE takes the first, DownloadMESH is
    // already listed and changes nothing, DownloadPAG takes the last, and BROWSE finds no room and
    // is dropped, as the list does not grow.
    std::vector<I> types{I::DownloadMESH, I::undefined, I::undefined};
    AddInstructionTipe(types, I::DownloadTEXTURE);
    AddInstructionTipe(types, I::DownloadMESH);
    AddInstructionTipe(types, I::DownloadPAG);
    AddInstructionTipe(types, I::BROWSE);
    EXPECT_EQ(types, (std::vector<I>{I::DownloadMESH, I::DownloadTEXTURE, I::DownloadPAG}));
}

TEST_F(QueueExtras, TheFrozenListDoublesBeforeItFillsAndMovesEntriesForward) {
    // 48 entries are the most that fit without growth: at the last of them 47 + 2 = 49 is still
    // below 50.
    for (int i = 0; i < 48; ++i)
        ASSERT_NE(Add_FreezedUntilNeeded(std::make_shared<DESCARGA_EN_CURSO>()), nullptr);
    EXPECT_EQ(net().FreezedUntilNeeded.size(), 50u);
    platform::LogCapture log;
    Add_FreezedUntilNeeded(std::make_shared<DESCARGA_EN_CURSO>()); // the 49th: 48 + 2 >= 50
    EXPECT_EQ(net().FreezedUntilNeeded.size(), 100u);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, " FreezedUntilNeeded lleno al 90%"), 1);
    EXPECT_EQ(net().Freezed, 49);

    auto& list = net().FreezedUntilNeeded;
    // The 49 entries fill slots 0 to 48, so this is the last one. It goes into the hole at 3,
    // while the entries between stay where they are.
    const auto moved = list[48];
    list[3].reset();
    Reorganizar_Cola_Freezed();
    EXPECT_EQ(list[3], moved);
    EXPECT_EQ(list[48], nullptr);
}

TEST_F(QueueExtras, TheBundleTableStopsAtTheFirstEmptySlot) {
    auto bundle = [](std::string hash) {
        auto b = std::make_shared<ATLAS_Assetbundle_loaded2>();
        b->hash = std::move(hash);
        b->AssetBundle = true;
        return b;
    };
    Anadir_AssetBundle(bundle("a"));
    Anadir_AssetBundle(bundle("b"));
    EXPECT_EQ(net().Assetbundle_Count, 2);
    EXPECT_NE(Find_AssetBundle("b"), nullptr);
    // Emptied behind the table's back, so the count stays 2 and "b" still sits in slot 1.
    net().ASSETBUNDLES_ARRAY[0].reset();
    EXPECT_EQ(Find_AssetBundle("b"), nullptr) << "behind an empty slot";
    UnloadAll_AssetBundles();
    // Unloading does pass the empty slot: it reaches slot 1, clears the hash there and lowers the
    // count by one, but leaves the entry object in place.
    EXPECT_EQ(net().Assetbundle_Count, 1);
    EXPECT_TRUE(net().ASSETBUNDLES_ARRAY[1]->hash.empty());
}

TEST_F(QueueExtras, AnUnloadedBundleIsNeverFoundAgain) {
    auto b = std::make_shared<ATLAS_Assetbundle_loaded2>();
    b->hash = "a";
    b->AssetBundle = true;
    Anadir_AssetBundle(b);
    UnloadAll_AssetBundles();
    // The unloaded entry now has an empty hash, so a plain comparison would match it here.
    EXPECT_EQ(Find_AssetBundle(""), nullptr) << "the emptied entry is a free slot";
    EXPECT_EQ(Find_AssetBundle("a"), nullptr);
}

TEST_F(QueueExtras, TheHeaderHelperHidesCookiesWhenItLogsTheHeaders) {
    EXPECT_EQ(DOWNLOAD_HELPER::GetHTTPHeader({{"Date", "x"}, {"Status", "HTTP/1.1 200 OK"}}),
              "HTTP/1.1 200 OK");
    platform::LogCapture log;
    // Without a Status header the helper logs the headers and returns this fixed text.
    EXPECT_EQ(DOWNLOAD_HELPER::GetHTTPHeader({{"Set-Cookie", "sid=abc"}, {"Server", "peer"}}),
              "HTTP header NOT FOUND");
    EXPECT_TRUE(log.contains("Server   peer"));
    EXPECT_FALSE(log.contains("sid=abc"));
}

TEST_F(QueueExtras, UploadTextIsIndentedWithoutDeclaration) {
    pugi::xml_document doc;
    doc.append_child("KEDATA").append_child("Datos").text().set("v");
    EXPECT_EQ(DocToString(doc), "<KEDATA>\n  <Datos>v</Datos>\n</KEDATA>\n");
    // A node printed by itself starts at indentation zero, whatever its depth in the document.
    EXPECT_EQ(NodeToString(doc.first_child().first_child()), "<Datos>v</Datos>\n");
}

} // namespace
