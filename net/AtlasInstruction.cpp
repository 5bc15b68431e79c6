/*
 * Converts server instructions to their wire names and back through one constant table, searched
 * from the start in both directions. The two directions treat the unknown differently: a value
 * without a row still gets a text, while a name without a row gives no value.
 */
#include "net/AtlasInstruction.h"

#include <array>
#include <utility>

namespace KES::ENLACER_lib {
namespace {
using I = ATLAS_Instruction;
// A new instruction needs a row here and a larger array size. Too many rows do not compile, but a
// size left too large fills the rest with undefined and an empty name, and an empty text would
// then be accepted as undefined.
constexpr std::array<std::pair<I, std::string_view>, 36> kNames{{
    {I::undefined, "undefined"},
    {I::DownloadPAG, "DownloadPAG"},
    {I::DownloadTEXTURE, "DownloadTEXTURE"},
    {I::DownloadESTRUCTURE, "DownloadESTRUCTURE"},
    {I::DownloadMESH, "DownloadMESH"},
    {I::DownloadTRANSLATION, "DownloadTRANSLATION"},
    {I::DownloadHISTOLOGY, "DownloadHISTOLOGY"},
    {I::DownloadLABELLIST, "DownloadLABELLIST"},
    {I::DownloadMOVIE, "DownloadMOVIE"},
    {I::DownloadENVIRONMENT, "DownloadENVIRONMENT"},
    {I::SaveHISTOLOGY, "SaveHISTOLOGY"},
    {I::ReportERROR, "ReportERROR"},
    {I::DownloadWELCOME_MSG, "DownloadWELCOME_MSG"},
    {I::RegisterREGISTERNAME, "RegisterREGISTERNAME"},
    {I::RegisterSEND_ACTIVATIONCODE, "RegisterSEND_ACTIVATIONCODE"},
    {I::RegisterACTIVATE_ACTIVATIONCODE, "RegisterACTIVATE_ACTIVATIONCODE"},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_NAME, "RegisterSEND_ACCOUNT_INFORMATION_BY_NAME"},
    {I::RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL, "RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL"},
    {I::RegisterCHANGE_PASSWORD, "RegisterCHANGE_PASSWORD"},
    {I::CheckLOGIN2, "CheckLOGIN2"},
    {I::UploadIMG, "UploadIMG"},
    {I::GetMYGALERYIMG, "GetMYGALERYIMG"},
    {I::DeleteUPLOAD, "DeleteUPLOAD"},
    {I::OpenHISTOLOGYPANEL, "OpenHISTOLOGYPANEL"},
    {I::OpenIMAGEFXPANEL, "OpenIMAGEFXPANEL"},
    {I::MultiPACK, "MultiPACK"},
    {I::MultiPACK_CACHEABLE, "MultiPACK_CACHEABLE"},
    {I::BROWSE, "BROWSE"},
    {I::CreateITEM, "CreateITEM"},
    {I::UpdateITEM, "UpdateITEM"},
    {I::CreateITEMV2, "CreateITEMV2"},
    {I::UpdateITEMV2, "UpdateITEMV2"},
    {I::MoveITEM, "MoveITEM"},
    {I::SwapITEM, "SwapITEM"},
    {I::DeleteITEM, "DeleteITEM"},
    {I::ANALYTICS, "ANALYTICS"},
}};
} // namespace

std::string InstructionName(ATLAS_Instruction instruction) {
    for (auto& [value, name] : kNames)
        if (value == instruction) return std::string(name);
    // The number 6, which no member uses, comes out as "6"; InstructionFromName does not read such
    // a text back.
    return std::to_string(static_cast<int>(instruction));
}

// The match is exact, case included: "BROWSE" is found, "browse" is not. The name "undefined" is a
// valid row, so a caller gets a value for it and not nullopt.
std::optional<ATLAS_Instruction> InstructionFromName(std::string_view name) {
    for (auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

} // namespace KES::ENLACER_lib
