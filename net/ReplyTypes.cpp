/*
 * Answers from one constant table whether a reply type is known, which request it may answer and
 * how Dispatch treats it.
 */
#include "net/ReplyTypes.h"

#include <array>

namespace KES::ENLACER_lib {
namespace {

using I = ATLAS_Instruction;
using H = ReplyHandler;

// Columns: type, required instruction, needs a package request, cached, handler. Keep the size in
// step: a row too many does not compile, one too few leaves a blank entry.
constexpr std::array<ReplyType, 15> kTypes{{
    {"ESTRUCTURE", I::DownloadESTRUCTURE, false, true, H::Estructure},
    {"HISTOLOGY", I::DownloadHISTOLOGY, false, true, H::Histology},
    {"ENVIRONMENT", I::DownloadENVIRONMENT, false, true, H::Environment},
    {"TEXTURE", I::DownloadTEXTURE, false, true, H::Textura},
    {"MESH", I::DownloadMESH, false, true, H::Mesh},
    {"MOVIE", I::DownloadMOVIE, false, true, H::Movie},
    {"TRANSLATION", I::DownloadTRANSLATION, false, true, H::Translation},
    {"LABELLIST", I::DownloadLABELLIST, false, true, H::LabelList},
    {"ServerRESPONSE", std::nullopt, false, false, H::ServerResponse},
    {"WELCOME_MSG", I::DownloadWELCOME_MSG, false, false, H::WelcomeMsg},
    {"PAQUETE", std::nullopt, true, false, H::Paquete},
    {"MYIMGGALLERY", I::GetMYGALERYIMG, false, false, H::MyImgGallery},
    {"REMOTEERROR", std::nullopt, false, false, H::RemoteError},
    {"VIRTUALFOLDER", std::nullopt, false, false, H::VirtualFolder},
    {"FRAMEWORK", std::nullopt, false, false, H::Framework},
}};

} // namespace

std::span<const ReplyType> ReplyTypes() {
    return kTypes;
}

// The row lives in the constant table, so the pointer stays valid.
const ReplyType* FindReplyTypeRow(std::string_view tipo) {
    for (const auto& row : kTypes)
        if (row.tipo == tipo) return &row;
    return nullptr;
}

// A MESH reply to DownloadTEXTURE fails on the instruction; ServerRESPONSE names none and fits
// either. PAQUETE also needs MultiPACK.
bool AnswersRequest(const ReplyType& row, const DESCARGA_PENDIENTE& DP) {
    if (row.needsMultiPack && !DP.MultiPACK) return false;
    return !row.instruction || *row.instruction == DP.Instruction;
}

bool ParsedBeforeDispatch(std::string_view tipo) {
    // These handlers take text. A type listed here gets a null document, so its handler must not
    // use one.
    static constexpr std::array<std::string_view, 6> kTextOnly{"MESH",        "TEXTURE",    "PAQUETE",
                                                               "ENVIRONMENT", "ESTRUCTURE", "HISTOLOGY"};
    for (auto t : kTextOnly)
        if (t == tipo) return false;
    return true;
}

} // namespace KES::ENLACER_lib
