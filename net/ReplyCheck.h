#pragma once
// The reply check: whether the first bytes of a finished transfer are a reply of the system's
// servers, the link state that follows, and the failure marks on the transfer record.
#include "core/EncBytes.h"
#include "net/DescargaEnCurso.h"

#include <optional>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

// The fixed text of `text` once a reply without transport error is checked.
inline constexpr std::string_view kDeactivatedText = "DeC.text IS DEACTIVATED, Usa DeC.bytes en su lugar";

struct BodyVerdict {
    bool accepted = false;
    // Why the body was refused: "NULL BYTES ERROR:" (no body), "0 BYTES ERROR:" (an empty one),
    // "TRIMMED empty response" (a blank start), "<!DOCTYPE....." (a doctype) or "<HTML....." (an
    // upper-case HTML tag); for a body that is no reply, its first 500 characters.
    std::string failure;
    // The body is no reply: it starts neither with "<KEDATA>" nor with its Base64 form.
    bool notKedata = false;
};

// The body rules, first match wins: no body, empty body, blank start, a doctype, an upper-case
// HTML tag, "<KEDATA>" or its Base64 start (accepted), anything else (not a reply). Reads at most
// 20 bytes, or 2004 for the failure text of a body that is no reply. Never fails.
BodyVerdict CheckReplyBody(const std::optional<ENC_lib::Bytes>& body);
// The check of one finished transfer: a time-out or transport error keeps the link state; a body
// refused by the rules marks the record failed and the link lost; an accepted one makes the link
// ready. Then percent 1, the speed estimate for accepted replies, and a package's estimate off
// the bytes to download. Logs each failure. Never fails.
void CheckTransferReply(DESCARGA_EN_CURSO& DeC);
// Whether text is blank: every character is Unicode white space (NUL is not). Never fails.
bool IsBlankText(std::string_view utf8);

} // namespace KES::ENLACER_lib
