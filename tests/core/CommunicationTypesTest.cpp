// The request-type table, checked against the rows of the protocol's table as published for
// the server side (transcribed separately from the builder), plus the rules that the sender,
// the batching and the lookup rely on.
#include "core/CommunicationTypes.h"

#include "support/system/ItemFormFields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using R = RequestType;
using C = CredsType;
using U = UseAssetServer;
using S = SourceServerFile;
using Names = std::vector<std::string>;

// One row as the protocol gives it. The rows below fill it by position, so the order of these
// fields has to match the order of the values in kRows; a field inserted in the middle shifts
// every value after it.
struct Expected {
    // Index in the built table. The test looks the row up by this number and not by its place in
    // kRows.
    std::size_t slot;
    I ins;
    R method;
    // Compared with MaxWait. It is 20 in slots 11, 12 and 15, 10 in slots 13, 24 and 25, and 0 in
    // the others.
    float wait;
    C creds;
    // True exactly for slots 2 to 10, the downloads that take no parameters and have
    // ADD_FILENAME_DECRYPTED as their one special field.
    bool batched;
    // Slots 2 and 3 use onlyifnotmine and slots 4 to 10 use always. From slot 11 on it is never.
    U server;
    S script;
    // Both lists are compared as whole vectors, so the order and number of the names count as well
    // as their spelling.
    Names params, special;
};

// Slots 27 and 28 share this long list of form fields. It has to be defined before kRows, because
// objects in one source file are initialized in the order of their definitions and the rows copy
// the list while they are built.
const Names& kItem = atlas::test::ItemFormFields();

// The slots run from 0 to 34 without a gap. The test below relies on that when it takes the number
// of rows as the first slot that must be empty, so a new operation belongs in the next free slot
// here as well as in the builder.
const Expected kRows[] = {
    {0, I::MultiPACK, R::GET, 0, C::N, false, U::undefiend, S::getdata, {"ListadoGZipped"}, {""}},
    {1,
     I::MultiPACK_CACHEABLE,
     R::GET_CACHEABLE,
     0,
     C::N,
     false,
     U::undefiend,
     S::getdata,
     {"ListadoGZipped"},
     {""}},
    {2,
     I::DownloadPAG,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::onlyifnotmine,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {3,
     I::DownloadENVIRONMENT,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::onlyifnotmine,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {4,
     I::DownloadTEXTURE,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::always,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {5,
     I::DownloadMOVIE,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::always,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {6,
     I::DownloadMESH,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::always,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {7,
     I::DownloadTRANSLATION,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::always,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {8,
     I::DownloadLABELLIST,
     R::GET_CACHEABLE,
     0,
     C::N,
     true,
     U::always,
     S::getdata,
     {},
     {"ADD_FILENAME_DECRYPTED"}},
    {9, I::DownloadESTRUCTURE, R::GET, 0, C::N, true, U::always, S::getdata, {}, {"ADD_FILENAME_DECRYPTED"}},
    {10, I::DownloadHISTOLOGY, R::GET, 0, C::N, true, U::always, S::getdata, {}, {"ADD_FILENAME_DECRYPTED"}},
    {11,
     I::DownloadWELCOME_MSG,
     R::GET,
     20,
     C::N,
     false,
     U::never,
     S::welcome,
     {"GetTOS", "LoginCount", "CompCount"},
     {"ADD_SYSTEMLANGUAGE", "ADD_SOFTWAREVERSION", "ADD_PLATFORM"}},
    {12,
     I::CheckLOGIN2,
     R::POST,
     20,
     C::IP,
     false,
     U::never,
     S::login,
     {"Temp_user", "Temp_pass", "Temp_sid"},
     {}},
    {13, I::ReportERROR, R::POST, 10, C::I, false, U::never, S::secure, {"ErrorData"}, {}},
    {14,
     I::SaveHISTOLOGY,
     R::POST,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"HistologyData"},
     {"ADD_FILENAME_DECRYPTED"}},
    {15, I::GetMYGALERYIMG, R::GET, 20, C::I, false, U::never, S::secure, {"pack"}, {}},
    {16, I::DeleteUPLOAD, R::GET, 0, C::IP, false, U::never, S::secure, {"id"}, {}},
    {17,
     I::RegisterREGISTERNAME,
     R::POST,
     0,
     C::N,
     false,
     U::never,
     S::secure,
     {"RegInf_user", "RegInf_pass", "RegInf_email", "RegInf_lang"},
     {}},
    {18,
     I::RegisterSEND_ACTIVATIONCODE,
     R::POST,
     0,
     C::N,
     false,
     U::never,
     S::secure,
     {"RegInf_user", "RegInf_email"},
     {}},
    {19,
     I::RegisterACTIVATE_ACTIVATIONCODE,
     R::POST,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"RegInf_user", "RegInf_email", "RegInf_ac"},
     {}},
    {20,
     I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME,
     R::POST,
     0,
     C::N,
     false,
     U::never,
     S::secure,
     {"RegInf_user"},
     {}},
    {21,
     I::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL,
     R::POST,
     0,
     C::N,
     false,
     U::never,
     S::secure,
     {"RegInf_email"},
     {}},
    {22,
     I::RegisterCHANGE_PASSWORD,
     R::POST,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"RegInf_user", "RegInf_pass", "RegInf_newpass"},
     {}},
    {23,
     I::UploadIMG,
     R::POST,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"JPEGData_b64", "FileData_b64", "ThumbData_b64"},
     {}},
    {24, I::OpenHISTOLOGYPANEL, R::GET, 10, C::IP, false, U::never, S::secure, {}, {}},
    {25, I::OpenIMAGEFXPANEL, R::GET, 10, C::IP, false, U::never, S::secure, {}, {}},
    {26, I::BROWSE, R::POST, 0, C::IP, false, U::never, S::secure, {"url"}, {"ADD_SYSTEMLANGUAGE"}},
    {27, I::CreateITEM, R::POST, 0, C::IP, false, U::never, S::secure, kItem, {"ADD_SYSTEMLANGUAGE"}},
    {28,
     I::UpdateITEM,
     R::POST,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     kItem,
     {"ADD_SYSTEMLANGUAGE", "ADD_FILENAME_DECRYPTED"}},
    {29, I::CreateITEMV2, R::POST, 0, C::IP, false, U::never, S::secure, {"data"}, {"ADD_SYSTEMLANGUAGE"}},
    {30,
     I::UpdateITEMV2,
     R::POST,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"data"},
     {"ADD_SYSTEMLANGUAGE", "ADD_FILENAME_DECRYPTED"}},
    {31, I::DeleteITEM, R::POST, 0, C::IP, false, U::never, S::secure, {"id"}, {"ADD_SYSTEMLANGUAGE"}},
    {32,
     I::MoveITEM,
     R::GET,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"id", "new_parent_id"},
     {"ADD_SYSTEMLANGUAGE"}},
    {33,
     I::SwapITEM,
     R::GET,
     0,
     C::IP,
     false,
     U::never,
     S::secure,
     {"id", "new_orden"},
     {"ADD_SYSTEMLANGUAGE"}},
    {34, I::ANALYTICS, R::POST, 0, C::N, false, U::never, S::secure, {"code", "values"}, {}},
};

// Compares the table both ways: each expected row must be in its slot with equal fields, and each
// slot after the last expected row must be null. An operation added to the builder alone therefore
// fails here too.
TEST(CommunicationTypes, EveryRowInItsSlotAndTheRestEmpty) {
    auto table = CreateComunicationTypes();
    // A fatal check, because the loops below index the table by slot and would read past the end
    // of a shorter one.
    ASSERT_EQ(table.size(), 100u);
    constexpr std::size_t rows = std::size(kRows);
    for (const auto& e : kRows) {
        // Names the slot and the operation in each failure inside the loop, since the checks
        // themselves show only the differing values.
        SCOPED_TRACE("slot " + std::to_string(e.slot) + " " + InstructionName(e.ins));
        // Fatal as well: the next line dereferences the entry.
        ASSERT_NE(table[e.slot], nullptr);
        const ComunicatingType& row = *table[e.slot];
        EXPECT_EQ(row.Instruction, e.ins);
        EXPECT_EQ(row.requestType, e.method);
        // Exact comparison of floats works here because 0, 10 and 20 have exact float values.
        EXPECT_EQ(row.MaxWait, e.wait);
        EXPECT_EQ(row.Credentials, e.creds);
        EXPECT_EQ(row.empaquetar, e.batched);
        EXPECT_EQ(row.use_assetserver, e.server);
        EXPECT_EQ(row.SourceServerFile, e.script);
        EXPECT_EQ(row.ParamFields, e.params);
        EXPECT_EQ(row.SpecialFields, e.special);
        // This field and the two after it have the same value in each of the 35 rows, so they are
        // checked here and have no column in Expected.
        EXPECT_TRUE(row.packaging_server.empty());
        EXPECT_FALSE(row.FreezeUntilNeeded);
        EXPECT_TRUE(row.ParamFields_StrToPHP);
    }
    // With 35 expected rows this covers slots 35 to 99.
    for (std::size_t slot = rows; slot < table.size(); ++slot)
        EXPECT_EQ(table[slot], nullptr) << slot;
}

// Covers two rules: an operation may occur in only one slot, so that a lookup by instruction has a
// single answer, and each call builds its own rows, so that changing one table leaves another as
// it was.
TEST(CommunicationTypes, AtMostOneRowPerOperationAndFreshTablesEachCall) {
    auto a = CreateComunicationTypes();
    std::set<I> seen;
    for (const auto& row : a) {
        if (row) {
            // The second member of the result is false when the instruction was already in the
            // set, which exposes a duplicate and names it.
            EXPECT_TRUE(seen.insert(row->Instruction).second) << InstructionName(row->Instruction);
        }
    }
    // This compares the pointers, not the contents. The first table is still alive, so its row
    // keeps its address and a newly built row cannot have the same one.
    EXPECT_NE(CreateComunicationTypes()[0], a[0]);
}

} // namespace
