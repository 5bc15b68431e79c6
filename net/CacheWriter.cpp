/*
 * Stores a payload and the index record that points to it. WriteDataCache first checks whether the
 * files already hold the item, then builds a request with an expiry date and hands it to
 * RewriteV4, which refuses it or runs TryWrite until it succeeds or the tries are used up. Each
 * try deletes the item's earlier records and measures the files afresh, so it builds on them as a
 * failed one left them.
 */
#include "net/CacheWriter.h"

#include "core/EncDigest.h"
#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "net/CacheCreation.h"
#include "net/CacheDeletion.h"
#include "net/CacheFileSystem.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CacheMaintenance.h"
#include "net/CachePairing.h"
#include "net/CachePlatform.h"
#include "net/CacheRecord.h"
#include "net/CacheSearch.h"
#include "net/CacheStatics.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"

#include <string>

namespace KES::CACHE_lib {
namespace {

constexpr int kMaxTries = 5;
constexpr std::int64_t kTicksPerDay = platform::LocalClock::kTicksPerSecond * 86400;

// The data file's length once there is room for `size` more bytes below 2 GiB; a full cache is
// emptied and started afresh, since its offsets cannot reach further.
std::optional<std::int64_t> RoomFor(std::int64_t size) {
    auto length = Disk().length(DatPath());
    // With 1000 bytes to store, a file of up to 2147483647 - 1000 = 2147482647 bytes still has
    // room. Refused has already bounded `size`, so the difference is not negative.
    if (!length || *length <= MaxDataFileBytes - size) return length;
    platform::Log::warning("cache.dat would pass 2 GiB: the cache is emptied");
    if (!EmptyCache() || !CrearArchivosCahe(InfPath(), DatPath())) return std::nullopt;
    return Disk().length(DatPath());
}

// Where the next record goes: the end of the last whole record, so that a record cut short by
// a crash or a full disk is overwritten instead of shifting every later record.
std::optional<std::int64_t> NextRecordOffset() {
    auto length = Disk().length(InfPath());
    if (!length) return std::nullopt;
    if (*length % stacksize != 0)
        platform::Log::warning("cache.inf ends in a partial record of " +
                               std::to_string(*length % stacksize) + " bytes: it is overwritten");
    // A file of 1100 bytes gives 1100 - 92 = 1008, the start of the fourth record.
    return *length - *length % stacksize;
}

// One try of steps 2 to 6; the failure text when it fails.
std::string TryWrite(const RewriteInfo& info) {
    // Comes first because searches return the first matching record: an older one left in place
    // would hide the new one.
    if (!DeleteResource(ENLACER_lib::ResourceInf(info.ITEM_ID)))
        return "the earlier records were not deleted";
    const std::string text = ResourceInfoText(platform::LocalClock::nowTicks(),
                                              Pack::SOFTWARE().CurrentVersion, info.DataHash, info.Expires);
    if (!CrearArchivosCahe(InfPath(), DatPath())) return "the cache files were not created";
    const std::int64_t size = static_cast<std::int64_t>(info.BytesToWrite.size());
    const auto start = RoomFor(size);
    if (!start) return "the length of cache.dat is unknown";
    // Asked after RoomFor, which may have recreated cache.inf and so moved its end.
    const auto recordAt = NextRecordOffset();
    if (!recordAt) return "the length of cache.inf is unknown";
    const ENC_lib::Bytes record = EncodeRecord(ENC_lib::Md0Sum_Bytes(info.ITEM_ID), text, *start, size);
    // Payload before record: a failure in between leaves unused bytes in cache.dat, whereas the
    // other order could leave a record pointing at bytes that were never stored.
    if (!Disk().append(DatPath(), info.BytesToWrite)) return "the payload was not appended";
    if (!Disk().writeAt(InfPath(), *recordAt, record)) return "the record was not written";
    return "";
}

bool Refused(const RewriteInfo& info) {
    if (Pack::OFFMODE().offline || !SuitablePlatform() || info.ITEM_ID.empty()) return true;
    if (replacing) {
        platform::Log::warning("Cache files are being replaced: " + info.ITEM_ID + " not written");
        return true;
    }
    // cache.dat opens with its 16-byte id, so a payload may have at most 2147483647 - 16 =
    // 2147483631 bytes. That also fits the 32-bit length field.
    if (static_cast<std::int64_t>(info.BytesToWrite.size()) > MaxDataFileBytes - stacksize_hash) {
        platform::Log::error("File NOT written   " + info.ITEM_ID + " (larger than the cache can hold)");
        return true;
    }
    return false;
}

// The file holds a record of this version and hash whose payload lies wholly in a paired
// data file.
bool AlreadyHeld(const State& state, const ENLACER_lib::ResourceInf& RI) {
    if (!state.found || state.CurrentFileVersion != Pack::SOFTWARE().CurrentVersion) return false;
    // A request without a data hash accepts whatever hash is stored.
    if (!RI.DataHash.empty() && state.CurrentFileDataHash != RI.DataHash) return false;
    if (CheckPair().status != PairStatus::Paired) return false;
    const auto datLength = Disk().length(DatPath());
    const dat_header& h = state.header;
    // Subtracting avoids the overflow that start + length could hit with a damaged 64-bit start.
    // In a 1016-byte file a payload of 1000 bytes at 16 just fits: 16 <= 1016 - 1000.
    return datLength && h.dat_START >= stacksize_hash && h.dat_LONGITUD >= 0 &&
           h.dat_START <= *datLength - h.dat_LONGITUD;
}

bool ExpiresSooner(ENLACER_lib::ATLAS_Instruction instruction) {
    return instruction == ENLACER_lib::ATLAS_Instruction::DownloadESTRUCTURE ||
           instruction == ENLACER_lib::ATLAS_Instruction::DownloadHISTOLOGY;
}

} // namespace

bool RewriteV4(RewriteInfo RwInfo) {
    if (Refused(RwInfo)) return false;
    for (;;) {
        const std::string failure = TryWrite(RwInfo);
        if (failure.empty()) {
            if (RwInfo.intento >= 2)
                platform::Log::error("File " + RwInfo.ITEM_ID + "  written on " +
                                     std::to_string(RwInfo.intento) + " try");
            return true;
        }
        platform::Log::error("RewriteV4 " + RwInfo.ITEM_ID + ": " + failure);
        // The count is raised before the test: starting from 1, five tries run and the raise to 6
        // ends the loop.
        if (++RwInfo.intento > kMaxTries) {
            platform::Log::error("File NOT written   " + RwInfo.ITEM_ID);
            return false;
        }
    }
}

bool WriteDataCache(const ENLACER_lib::ResourceInf& RI, ENLACER_lib::ATLAS_Instruction instruction,
                    const ENC_lib::Bytes& bytes) {
    if (!SuitablePlatform() || RI.ITEM_ID.empty()) return false;
    // A held item counts as written: nothing is stored and its old expiry stays.
    if (AlreadyHeld(ExtractFileState(RI), RI)) return true;
    const std::int64_t days = ExpiresSooner(instruction) ? 14 : 60;
    RewriteInfo info;
    info.ITEM_ID = RI.ITEM_ID;
    info.DataHash = RI.DataHash;
    info.BytesToWrite = bytes;
    info.Expires = platform::LocalClock::nowTicks() + days * kTicksPerDay;
    info.intento = 1;
    return RewriteV4(std::move(info));
}

} // namespace KES::CACHE_lib
