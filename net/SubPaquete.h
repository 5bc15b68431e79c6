#pragma once
// One sub-request of a package: the item that the request would have fetched on its own.
#include "core/TaskItem.h"
#include "net/AtlasInstruction.h"
#include "net/Recipiente.h"
#include "net/ResourceInf.h"
#include "net/SlotTable.h"

#include <cstddef>
#include <memory>

namespace KES::ENLACER_lib {

class SubPaquete {
  public:
    // Sets the fields and the size estimate. Never fails.
    SubPaquete(std::shared_ptr<ResourceInf> RI, ATLAS_Instruction Instruction, Recipiente recipiente,
               std::shared_ptr<TASK_lib::TASK_ITEM> TI);

    std::shared_ptr<ResourceInf> RI;
    ATLAS_Instruction Instruction;
    Recipiente recipiente;
    std::shared_ptr<TASK_lib::TASK_ITEM> TI;
    float EstimatedDownloadSizeKb = 1;

    // Sets the estimate from the instruction again. Never fails.
    void ComputeStimatedSizeKb();
    // The length this entry adds to a package's listing estimate: id + data hash + 2.
    std::size_t ListingLength() const { return RI ? RI->ITEM_ID.size() + RI->DataHash.size() + 2 : 2; }
    // The expected size in kilobytes of an item fetched with `instruction`.
    static float EstimatedSizeKb(ATLAS_Instruction instruction);
};

// The sub-requests of a package, keyed by item id, in the order they joined.
using SubPaquetesTable = SlotTable<std::shared_ptr<SubPaquete>>;

} // namespace KES::ENLACER_lib
