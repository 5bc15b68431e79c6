/*
 * Fills a package entry and gives it a size estimate that depends on the instruction alone. The
 * constructor computes it once, so after a later change of Instruction the old estimate stays
 * until ComputeStimatedSizeKb runs again.
 */
#include "net/SubPaquete.h"

namespace KES::ENLACER_lib {

SubPaquete::SubPaquete(std::shared_ptr<ResourceInf> RI, ATLAS_Instruction Instruction, Recipiente recipiente,
                       std::shared_ptr<TASK_lib::TASK_ITEM> TI)
    : RI(std::move(RI)), Instruction(Instruction), recipiente(std::move(recipiente)), TI(std::move(TI)) {
    ComputeStimatedSizeKb();
}

void SubPaquete::ComputeStimatedSizeKb() {
    EstimatedDownloadSizeKb = EstimatedSizeKb(Instruction);
}

float SubPaquete::EstimatedSizeKb(ATLAS_Instruction instruction) {
    switch (instruction) {
    case ATLAS_Instruction::DownloadPAG:
        return 60;
    case ATLAS_Instruction::DownloadTEXTURE:
        return 100;
    case ATLAS_Instruction::DownloadMESH:
        return 250;
    default:
        return 1;
    }
}

} // namespace KES::ENLACER_lib
