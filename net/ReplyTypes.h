#pragma once
// The fifteen reply types: which request each may answer, whether it is parsed as XML before
// its handler, and whether it is written to the disk cache.
#include "net/AtlasInstruction.h"
#include "net/DescargaPendiente.h"

#include <optional>
#include <span>
#include <string_view>

namespace KES::ENLACER_lib {

enum class ReplyHandler {
    Estructure,
    Histology,
    Environment,
    Textura,
    Mesh,
    Movie,
    Translation,
    LabelList,
    ServerResponse,
    WelcomeMsg,
    Paquete,
    MyImgGallery,
    RemoteError,
    VirtualFolder,
    Framework,
};

struct ReplyType {
    std::string_view tipo;
    std::optional<ATLAS_Instruction> instruction; // none: any instruction
    bool needsMultiPack;
    bool cached;
    ReplyHandler handler;
};

// The fifteen rows. Never fails.
std::span<const ReplyType> ReplyTypes();
// The row of `tipo` (exact, case-sensitive), or nullptr. Never fails.
const ReplyType* FindReplyTypeRow(std::string_view tipo);
// Whether a reply of this row may answer `DP`. Never fails.
bool AnswersRequest(const ReplyType& row, const DESCARGA_PENDIENTE& DP);
// Whether a reply of `tipo` is parsed as an XML document before dispatch (every type but the six
// content records and packages, unknown types included). Never fails.
bool ParsedBeforeDispatch(std::string_view tipo);

} // namespace KES::ENLACER_lib
