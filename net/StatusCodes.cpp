/*
 * Holds the status codes known to the client and finds one by its text. Each row gives the code,
 * whether it fails the request, and the effect it calls for. Results point into a constant array
 * that lives as long as the program, so they can be kept without copying.
 */
#include "net/StatusCodes.h"

#include <array>

namespace KES::ENLACER_lib {
namespace {

using E = StatusEffect;

// The size has to match the number of rows: too small does not compile, too large adds blank rows
// at the end. Failure and effect are independent: PermisoACEPTED is logged but succeeds,
// PermisoUNACEPTED is logged and fails.
constexpr std::array<StatusCode, 48> kCodes{{
    {"DataBaseERROR", true, E::logResourceIdError},
    {"FileUNFOUND", true, E::fileUnfound},
    {"SchemeSAVED", false, E::none},
    {"SchemeUNSAVED", true, E::none},
    {"SchemeUNACCESIBLE", true, E::notFoundMarker},
    {"SchemePRIVATE", true, E::notFoundMarker},
    {"ItemCREATED", false, E::none},
    {"ItemUNCREATED", true, E::none},
    {"ItemDELETED", false, E::none},
    {"ItemUNDELETED", true, E::none},
    {"ItemSTILLHASCHILD", true, E::none},
    {"ItemMOVED", false, E::none},
    {"ItemUNMOVED", true, E::none},
    {"ItemSWAPED", false, E::none},
    {"ItemUNSWAPED", true, E::none},
    {"HistologySAVED", false, E::none},
    {"HistologyUNSAVED", true, E::none},
    {"LabelListSAVED", false, E::none},
    {"LabelListUNSAVED", true, E::none},
    {"ErrorREPORTED", false, E::none},
    {"ErrorUNREPORTED", true, E::none},
    {"AnalyticsRECEIVED", false, E::none},
    {"LoginSUCCESSFUL", false, E::none},
    {"LoginFAILED", true, E::none},
    {"UserNOTACTIVATED", true, E::none},
    {"RegisterEMAILSENDED", false, E::none},
    {"RegisterEMAILUNSENDED", true, E::none},
    {"RegisterUSERCREATED", false, E::none},
    {"RegisterDUPLICATEUSER", true, E::none},
    {"RegisterDUPLICATEEMAIL", true, E::none},
    {"RegisterERRORONREGISTRATION", true, E::none},
    {"RegisterUSERACTIVATED", false, E::none},
    {"RegisterACTIVATIONCODEINVALIDO", true, E::none},
    {"CHANGE_PASSWORD_SUCCESSFULLY", false, E::none},
    {"CHANGE_PASSWORD_ERROR", true, E::none},
    {"CredentialsSENDED", false, E::none},
    {"CredentialsUNSENDED", true, E::none},
    {"UserUNFOUND", true, E::none},
    {"ImgUPLOADED", false, E::none},
    {"ImgNOTUPLOADED", true, E::none},
    {"UploadDELETED", false, E::none},
    {"UploadUNDELETED", true, E::none},
    {"BookTittlesSAVED", false, E::none},
    {"BookTittlesUNSAVED", true, E::none},
    {"PermisoACEPTED", false, E::logCode},
    {"OpenHISTOLOGYPANEL", false, E::none},
    {"OpenIMAGEFXPANEL", false, E::none},
    {"PermisoUNACEPTED", true, E::logCode},
}};

} // namespace

std::span<const StatusCode> StatusCodes() {
    return kCodes;
}

// The comparison is exact, including case and spelling: "ItemSWAPED" is found, "ItemSwaped" gives
// nullptr. What an unknown code means is left to the caller.
const StatusCode* FindStatusCode(std::string_view code) {
    for (const auto& entry : kCodes)
        if (entry.code == code) return &entry;
    return nullptr;
}

} // namespace KES::ENLACER_lib
