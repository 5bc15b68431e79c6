/*
 * Gathers single requests into package requests and writes the listing that names their items.
 * AddToSimilarPACKAGE joins a request to a waiting package, or turns it into a new one that later
 * requests find through the pending table. What a request asks for moves into a sub-request, after
 * which the request object is reset or reused as the package. ListadoText sorts the sub-requests
 * by instruction, and GenerarListadoDeSubpaquetes encodes that text for sending.
 */
#include "net/PackageBuilder.h"

#include "core/EncGzip.h"
#include "core/EncUniqueName.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/NetStatics.h"
#include "net/ReplyHelpers.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace KES::ENLACER_lib {
namespace {

GV_packs::ENLACER& Net() {
    return Pack::ENLACER();
}

std::shared_ptr<SubPaquete> SubRequestOf(const DESCARGA_PENDIENTE& DP) {
    return std::make_shared<SubPaquete>(DP.RI, DP.Instruction, DP.recipiente, DP.TI);
}

void JoinPackage(DESCARGA_PENDIENTE& package, const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    if (!package.SubPaquetes) package.SubPaquetes = std::make_shared<SubPaquetesTable>();
    const std::string id = DP->RI->ITEM_ID;
    if (const auto* held = package.SubPaquetes->Find(id)) {
        platform::Log::warning("AddToSimilarPACKAGE: the package already asks for  " + id);
        // The comparison keeps a task item from waiting on itself when the same one asks twice. If
        // the held entry has no task item, it takes over this one instead.
        if ((*held)->TI && DP->TI && (*held)->TI != DP->TI) (*held)->TI->Add_WaitingTask(DP->TI);
        if (!(*held)->TI) (*held)->TI = DP->TI;
    } else {
        auto sub = SubRequestOf(*DP);
        // Measured before the move into the table, which leaves sub null.
        const std::size_t length = sub->ListingLength();
        package.SubPaquetes->Add(id, std::move(sub));
        // The pending table picks the package with room for a request, so it is told of the added
        // id and its length.
        Net().DESCARGAS_PENDIENTES_ARRAY.SubRequestAdded(package.Key(), id, length);
    }
    Tiempo_Entre_Intentos_De_Descarga = 5;
    DP->Reset();
}

void BecomePackage(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    // Taken first, together with the server and the importance flag, because the lines below
    // overwrite the fields they come from.
    auto sub = SubRequestOf(*DP);
    const SourceServer server = DP->RI->SourceServer;
    const bool notImportant = DP->RI->NotImportant;
    DP->RI = std::make_shared<ResourceInf>(ENC_lib::Generate_Unique_Name("PAQUETE#"), "", true, server);
    DP->RI->NotImportant = notImportant;
    DP->recipiente = Recipiente();
    DP->MultiPACK = true;
    DP->TI.reset();
    DP->esperando = true;
    // The choice reads the row of the original request, so it must come before CT is replaced by
    // the row of the package instruction.
    DP->Instruction = DP->CT->requestType == RequestType::GET_CACHEABLE
                          ? ATLAS_Instruction::MultiPACK_CACHEABLE
                          : ATLAS_Instruction::MultiPACK;
    DP->CT = Net().FindCT(DP->Instruction);
    DP->SubPaquetes = std::make_shared<SubPaquetesTable>();
    DP->SubPaquetes->Add(sub->RI->ITEM_ID, sub);
    auto& net = Net();
    // The package enters the table only once its key is final and its first sub-request is in. It
    // raises the pending count by one; requests that join later do not.
    net.DESCARGAS_PENDIENTES_ARRAY.Add(DP->Key(), DP);
    ++net.descargas_pendientes;
}

// These characters shape the listing: "," parts items, "?" precedes a hash, "|" ends the
// instruction name and "$" parts groups.
bool HoldsSeparator(const std::string& text) {
    return text.find_first_of(",?|$") != std::string::npos;
}

} // namespace

std::shared_ptr<DESCARGA_PENDIENTE> AddToSimilarPACKAGE(const std::shared_ptr<DESCARGA_PENDIENTE>& DP) {
    if (!DP || !DP->RI || !DP->CT) {
        platform::Log::error("AddToSimilarPACKAGE: request without descriptor or communication type");
        return nullptr;
    }
    // The server refuses a whole listing that holds a separator where an id belongs: such an
    // item fails alone, here, and the others go out.
    if (HoldsSeparator(DP->RI->ITEM_ID)) {
        const std::string id = DP->RI->ITEM_ID;
        platform::Log::error("AddToSimilarPACKAGE: the id  " + id + "  holds a listing separator; not found");
        FailRequest(DP->TI, id, DP->Instruction, "NOT FOUND: the id holds a listing separator");
        DP->Reset();
        return nullptr;
    }
    auto& net = Net();
    auto package = net.DESCARGAS_PENDIENTES_ARRAY.FirstJoinablePackage(*DP, net.DescargasPorPaquete,
                                                                       net.MaxListadoDePaqueteLength);
    if (package) {
        JoinPackage(*package, DP);
        return package;
    }
    BecomePackage(DP);
    return DP;
}

int Get_listado_length(const DESCARGA_PENDIENTE& DP) {
    std::size_t length = 0;
    if (DP.SubPaquetes)
        DP.SubPaquetes->ForEach([&](const std::string& id, const std::shared_ptr<SubPaquete>& sub) {
            // An entry without a sub-request still counts by its id: "ab12" gives 4 + 2 = 6.
            length += sub ? sub->ListingLength() : id.size() + 2;
        });
    return static_cast<int>(length);
}

std::string ListadoText(const SubPaquetesTable& SubPaquetes) {
    auto subs = SubPaquetes.Snapshot();
    // The sort and the loop below dereference every entry, so null ones must go first.
    std::erase(subs, nullptr);
    // A stable sort keeps items of the same instruction in the order of the snapshot.
    std::stable_sort(subs.begin(), subs.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->Instruction) < static_cast<int>(b->Instruction);
    });
    std::string text;
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const SubPaquete& sub = *subs[i];
        // After the sort equal instructions are neighbours, so a look at the previous entry finds
        // each group's start. Items 1 (hash h) and 2 under instruction A and item 3 under B give
        // "A|1?h,2$B|3".
        const bool groupStart = i == 0 || subs[i - 1]->Instruction != sub.Instruction;
        if (groupStart) text += (i == 0 ? "" : "$") + InstructionName(sub.Instruction) + "|";
        if (!groupStart) text += ",";
        const std::string id = sub.RI ? sub.RI->ITEM_ID : "";
        const std::string hash = sub.RI ? sub.RI->DataHash : "";
        if (HoldsSeparator(id))
            platform::Log::error("GenerarListadoDeSubpaquetes: separator in the id  " + id);
        // A hash that would break the listing is left out: the server then sends the item whole.
        const bool hashFits = !hash.empty() && !HoldsSeparator(hash);
        if (!hash.empty() && !hashFits)
            platform::Log::error("GenerarListadoDeSubpaquetes: separator in the hash of  " + id);
        text += hashFits ? id + "?" + hash : id;
    }
    return text;
}

std::string GenerarListadoDeSubpaquetes(const std::shared_ptr<SubPaquetesTable>& SubPaquetes) {
    const std::size_t count = SubPaquetes ? SubPaquetes->size() : 0;
    platform::Log::message("GenerarListadoDeSubpaquetes:" + std::to_string(count));
    return ENC_lib::StrToB64GZipped(SubPaquetes ? ListadoText(*SubPaquetes) : std::string());
}

} // namespace KES::ENLACER_lib
