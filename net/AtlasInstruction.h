#pragma once
// The server operations. The member name, not the number, travels on the wire.
#include <optional>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

enum class ATLAS_Instruction {
    undefined = 0,
    DownloadPAG = 1,
    DownloadTEXTURE = 2,
    DownloadESTRUCTURE = 3,
    DownloadMESH = 4,
    DownloadTRANSLATION = 5,
    DownloadHISTOLOGY = 7,
    DownloadLABELLIST = 9,
    DownloadMOVIE = 11,
    DownloadENVIRONMENT = 12,
    SaveHISTOLOGY = 13,
    ReportERROR = 14,
    DownloadWELCOME_MSG = 18,
    RegisterREGISTERNAME = 20,
    RegisterSEND_ACTIVATIONCODE = 21,
    RegisterACTIVATE_ACTIVATIONCODE = 22,
    RegisterSEND_ACCOUNT_INFORMATION_BY_NAME = 23,
    RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL = 24,
    RegisterCHANGE_PASSWORD = 25,
    CheckLOGIN2 = 26,
    UploadIMG = 31,
    GetMYGALERYIMG = 32,
    DeleteUPLOAD = 33,
    OpenHISTOLOGYPANEL = 34,
    OpenIMAGEFXPANEL = 35,
    MultiPACK = 38,
    MultiPACK_CACHEABLE = 39,
    BROWSE = 40,
    CreateITEM = 41,
    UpdateITEM = 42,
    CreateITEMV2 = 43,
    UpdateITEMV2 = 44,
    MoveITEM = 45,
    SwapITEM = 46,
    DeleteITEM = 47,
    ANALYTICS = 52,
};

// The member name; the number as text for a value that is no member.
std::string InstructionName(ATLAS_Instruction instruction);
std::optional<ATLAS_Instruction> InstructionFromName(std::string_view name);

} // namespace KES::ENLACER_lib
