// Looking up the request-type row of an operation, with its one-row cache and its two errors.
#include "core/CommunicationTypes.h"
#include "core/GV_packs_ENLACER.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {
using namespace KES;
using I = ENLACER_lib::ATLAS_Instruction;

constexpr const char* kMissingTable = "El array de instrucciones de comunicacion esta NULL";
// The three trailing spaces belong to the logged text. The operation's name is appended straight
// after them.
constexpr const char* kNotFound = "NO SE HA ENCONTRADO NINGUN METODO DE COMUNICACION   ";

TEST(FindCT, GivesTheRowsOfTheirSlots) {
    GV_packs::ENLACER pack;
    pack.CTs = ENLACER_lib::CreateComunicationTypes();
    // Consecutive cases ask for different operations, and the slots go up and then back down. A
    // stale cached row or a search resuming from the last slot would therefore give a wrong
    // answer.
    const std::pair<I, std::size_t> cases[] = {
        {I::MultiPACK_CACHEABLE, 1}, {I::DownloadTEXTURE, 4}, {I::ANALYTICS, 34},
        {I::DownloadPAG, 2},         {I::MultiPACK, 0},
    };
    platform::LogCapture log;
    for (auto [ins, slot] : cases) {
        EXPECT_EQ(pack.FindCT(ins), pack.CTs[slot]) << ENLACER_lib::InstructionName(ins);
        EXPECT_EQ(pack.LAST_CTs, pack.CTs[slot]);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(FindCT, TheLastRowIsAnsweredWithoutWalkingTheTable) {
    GV_packs::ENLACER pack;
    pack.CTs = ENLACER_lib::CreateComunicationTypes();
    auto row = pack.FindCT(I::CheckLOGIN2);
    // The earlier lookup left its row in LAST_CTs, which is consulted before the table. Code that
    // replaces the table must reckon with that row still being answered.
    pack.CTs.clear(); // a walk would now fail and log
    platform::LogCapture log;
    EXPECT_EQ(pack.FindCT(I::CheckLOGIN2), row);
    EXPECT_TRUE(log.lines().empty());
}

TEST(FindCT, AMissingTableAndAnUnknownOperationAreLogged) {
    GV_packs::ENLACER pack;
    platform::LogCapture log;
    // A new pack has no table yet, which is reported with its own message, apart from an operation
    // that is not in the table.
    EXPECT_EQ(pack.FindCT(I::DownloadMESH), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Error, kMissingTable), 1);

    pack.CTs = ENLACER_lib::CreateComunicationTypes();
    // No row carries this operation, so the walk reaches the first empty slot, logs the error and
    // gives null.
    EXPECT_EQ(pack.FindCT(I::undefined), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Error, std::string(kNotFound) + "undefined"), 1);
}

TEST(FindCT, ARowAfterAnEmptySlotIsNeverFound) {
    GV_packs::ENLACER pack;
    pack.CTs = ENLACER_lib::CreateComunicationTypes();
    pack.CTs[3] = nullptr; // DownloadENVIRONMENT; DownloadTEXTURE in slot 4 is now out of reach
    platform::LogCapture log;
    EXPECT_EQ(pack.FindCT(I::DownloadTEXTURE), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Error, std::string(kNotFound) + "DownloadTEXTURE"), 1);
}

TEST(FindCT, ATableWithoutAnEmptySlotOrMatchIsSilent) {
    GV_packs::ENLACER pack;
    pack.CTs = ENLACER_lib::CreateComunicationTypes();
    // The not-found error is tied to meeting an empty slot. Here the walk runs off the end of a
    // one-row table, so the caller gets null with nothing logged.
    pack.CTs.resize(1); // MultiPACK alone
    platform::LogCapture log;
    EXPECT_EQ(pack.FindCT(I::BROWSE), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
