#pragma once
// The reply check: whether the first bytes of a finished transfer are a reply of the system's
// servers, the link state that follows, and the failure marks on the transfer record.
#include "core/EncOutcome.h"
#include "net/DescargaEnCurso.h"

#include <optional>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

// The fixed text of `text` once a reply without transport error is checked.
inline constexpr std::string_view kDeactivatedText = "DeC.text IS DEACTIVATED, Usa DeC.bytes en su lugar";

struct BodyVerdict {
    bool accepted = false;
    // The failure text for rules a, b, d, e and f; for rule i the first 500 characters of the body.
    std::string failure;
    bool notKedata = false; // rule i
};

// The body rules, first match wins: no body, empty body, blank start, a doctype, an upper-case
// HTML tag, "<KEDATA>" or its Base64 start (accepted), anything else (not a reply). Reads at most
// 20 bytes except for rule i. Never fails.
BodyVerdict CheckReplyBody(const std::optional<ENC_lib::Bytes>& body);
// The check of one finished transfer: a time-out or transport error keeps the link state; a body
// refused by the rules marks the record failed and the link lost; an accepted one makes the link
// ready. Then percent 1, the speed estimate for accepted replies, and a package's estimate off
// the bytes to download. Logs each failure. Never fails.
void CheckTransferReply(DESCARGA_EN_CURSO& DeC);
// Whether text is blank: every character is Unicode white space (NUL is not). Never fails.
bool IsBlankText(std::string_view utf8);

} // namespace KES::ENLACER_lib
