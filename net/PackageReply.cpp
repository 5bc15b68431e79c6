/*
 * Takes a package reply apart and sends its items on as separate transfer records. A starter moves
 * the reply into a routine, which scans it and hands each item, its id decoded, to SubPaq_Handler.
 * That pairs the item with the sub-request listed under the id and queues or parks a record for
 * it. The ids taken are collected during the scan, so that afterwards the sub-requests still
 * without an item can be failed. The package's own record is reset last, since the items read from
 * it.
 */
#include "net/PackageReply.h"

#include "core/EncBase64.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/DownloadQueue.h"
#include "net/FrozenList.h"
#include "net/PackageScan.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

#include <unordered_set>

namespace KES::ENLACER_lib {
namespace {

// Builds the request an item would have had if asked for alone: everything comes from the
// sub-request except the freeze flag, which is set for the package as a whole.
std::shared_ptr<DESCARGA_PENDIENTE> PartRequest(const SubPaquete& sub, const DESCARGA_PENDIENTE& package) {
    auto DP = std::make_shared<DESCARGA_PENDIENTE>();
    DP->Instruction = sub.Instruction;
    DP->recipiente = sub.recipiente;
    DP->RI = sub.RI;
    DP->TI = sub.TI;
    DP->FreezeUntilNeeded = package.FreezeUntilNeeded;
    return DP;
}

// A sub-request the reply did not serve would otherwise wait for ever.
void CompleteMissingItems(const DESCARGA_PENDIENTE& package, const std::unordered_set<std::string>& taken) {
    if (!package.SubPaquetes) return;
    for (const auto& sub : package.SubPaquetes->Snapshot()) {
        // Comparing by ITEM_ID works because SubPaq_Handler takes an item only when its decoded id
        // equals that field.
        if (!sub || !sub->RI || taken.contains(sub->RI->ITEM_ID)) continue;
        platform::Log::error("PAQUETE without the item asked for:  " + sub->RI->ITEM_ID);
        FailRequest(sub->TI, sub->RI->ITEM_ID, sub->Instruction, std::string(kNotInPackageReply));
    }
}

} // namespace

bool SubPaq_Handler(const PPPtr& PP, std::size_t i, const std::string& fileID, std::string_view bytes_text) {
    auto* package = PP ? RequestOf(*PP) : nullptr;
    if (!package || !package->SubPaquetes) return false;
    const auto* held = package->SubPaquetes->Find(fileID);
    if (!held || !*held) {
        platform::Log::error(" NO SE ENCUENTRA EL FileID en el paquete:   " + fileID);
        return false;
    }
    const SubPaquete& sub = **held;
    // A sub-request without RI expects the empty id, so an item with a non-empty id is refused
    // here.
    const std::string expected = sub.RI ? sub.RI->ITEM_ID : std::string();
    if (expected != fileID) {
        platform::Log::error("ERROR EN EL HASH DEL PAQUETE   " + std::to_string(i) +
                             "    recibido:" + fileID + "     esperado:" + expected);
        return false;
    }
    const auto DP = PartRequest(sub, *package);
    auto record = std::make_shared<DESCARGA_EN_CURSO>(DP);
    // PP->Data must be set; both package routines check it before they scan.
    record->DataOrigin = PP->Data->DataOrigin;
    record->text = std::string(kPackageItemText);
    auto bytes = ENC_lib::Base64Decode(bytes_text);
    if (!bytes) {
        // The item's own reply is broken: it takes the failure path like any failed reply.
        platform::Log::error("PAQUETE: the item " + fileID + " is not Base64: " + bytes.error);
        record->FORMAT_ERROR = true;
        record->error_message = "FORMAT_ERROR";
        // The broken item still counts as taken, so CompleteMissingItems does not fail the same
        // sub-request a second time.
        Add_Procesamientos_Pendiente(record);
        return true;
    }
    // The decoded size decides, not the Base64 length, and it must be read before the bytes are
    // moved into the record. With a minimum of 1000, an item of 1000 bytes is processed at once
    // and one of 1001 is parked.
    const bool freeze = package->FreezeUntilNeeded &&
                        bytes.value.size() > static_cast<std::size_t>(Pack::ENLACER().MinimumSizeToFreeze);
    record->bytes = std::move(bytes.value);
    if (freeze) {
        // When parking is refused the record goes to the ordinary queue, so the item is not lost.
        if (!Add_FreezedUntilNeeded(record)) Add_Procesamientos_Pendiente(record);
        return true;
    }
    Add_Procesamientos_Pendiente(record);
    return true;
}

namespace {

// Every item of the package text, then the sub-requests it left out; resets the transfer record.
void ReadPackageItems(std::string_view PaqString, const PPPtr& PP) {
    std::unordered_set<std::string> taken;
    const std::string problem = ScanPackage(PaqString, [&](const PackageItemText& item) {
        // An item whose id does not decode is skipped without ending the scan; its sub-request
        // stays out of `taken` and is failed below.
        auto id = ENC_lib::Base64ToUTF8(item.fileId);
        if (!id) {
            platform::Log::error("PAQUETE: the FileID of item " + std::to_string(item.index) +
                                 " is not Base64");
            return;
        }
        if (SubPaq_Handler(PP, item.index, id.value, item.payload)) taken.insert(id.value);
    });
    // Items ahead of the malformed one have been handled by now; sub-requests whose items come
    // after it are failed as missing.
    if (!problem.empty()) platform::Log::error("PAQUETE: " + problem + "; reading stops");
    if (const auto* package = RequestOf(*PP)) CompleteMissingItems(*package, taken);
    PP->Data->Reset();
}

// The parameters are taken by value so that the coroutine frame owns them; a reference could
// dangle once the starter returns.
platform::Routine ReadPackageBytes(ENC_lib::Bytes PaqBytes, PPPtr PP) {
    if (!PP || !PP->Data) co_return;
    ReadPackageItems(std::string_view(reinterpret_cast<const char*>(PaqBytes.data()), PaqBytes.size()), PP);
    co_await platform::wait::NextFrame{};
}

void StartPackageRoutine(platform::Routine routine) {
    if (auto* host = NetHost()) {
        host->startRoutine(std::move(routine));
        return;
    }
    // Without a host the package is still read, through the current scene's routines, so its
    // sub-requests are completed either way.
    platform::Log::warning("PAQUETE: no DownloaderMH, processed without a routine");
    platform::Scene::current().routines().start(nullptr, std::move(routine));
}

} // namespace

platform::Routine Deserializar_PAQUETE_SUBFUCNTION_Str(std::string PaqString, PPPtr PP) {
    if (!PP || !PP->Data) co_return;
    ReadPackageItems(PaqString, PP);
    co_await platform::wait::NextFrame{};
}

void Deserializar_PAQUETE(std::string PaqString, const PPPtr& PP) {
    StartPackageRoutine(Deserializar_PAQUETE_SUBFUCNTION_Str(std::move(PaqString), PP));
}

void Deserializar_PAQUETE(ENC_lib::Bytes PaqBytes, const PPPtr& PP) {
    StartPackageRoutine(ReadPackageBytes(std::move(PaqBytes), PP));
}

} // namespace KES::ENLACER_lib
