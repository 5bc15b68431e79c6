/*
 * Judges a finished transfer from the first bytes of its body and records the outcome on the
 * transfer record and in the shared link state. CheckTransferReply deals with time-outs and
 * transport errors first and passes other replies to CheckBody, which applies the verdict of
 * CheckReplyBody. CheckReplyBody changes no state itself, so the body rules can be used apart from
 * a transfer. The white space test decodes UTF-8 by hand, so that a body of non-ASCII blanks
 * counts as blank too.
 */
#include "net/ReplyCheck.h"

#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/NetStatics.h"
#include "net/ReplyHelpers.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace KES::ENLACER_lib {
namespace {

using GV_packs::ConnectioState;

bool IsWhiteSpace(char32_t c) {
    switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // U+2000 to U+200A are the spaces of fixed width; the zero-width U+200B lies just outside
        // and is not blank.
        return c >= 0x2000 && c <= 0x200A;
    }
}

// The next code point of valid UTF-8 (U+FFFD stands for anything else, which is no white space).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A stray continuation byte or a sequence cut off by the end advances one byte only, so the
    // loop in IsBlankText moves on and never reads past the text.
    if (length == 1 || at + length > text.size()) {
        ++at;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For C2 A0 it is 0x7F >> 2 = 0x1F, leaving 2; (2
    // << 6) | 0x20 gives 0xA0, the no-break space.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (byte(at + i) & 0x3F);
    at += length;
    return c;
}

// Eight bytes encode to 11 characters and a "=", which is cut because a longer text has no padding
// there. The 11th character also carries the top two bits of the following byte, so it matches
// when that byte is below 0x40, as "<" or a line break is.
const std::string& KedataBase64Start() {
    static const std::string start = ENC_lib::UTF8ToBase64("<KEDATA>").substr(0, 11);
    return start;
}

void MarkFailed(DESCARGA_EN_CURSO& DeC, std::string message) {
    DeC.error = true;
    DeC.ONLINE_ERROR = true;
    DeC.error_message = std::move(message);
}

void CheckBody(DESCARGA_EN_CURSO& DeC) {
    auto& net = Pack::ENLACER();
    DeC.text = std::string(kDeactivatedText);
    BodyVerdict verdict = CheckReplyBody(DeC.bytes);
    if (verdict.accepted) {
        net.Connection = ConnectioState::Ready;
        return;
    }
    net.Connection = ConnectioState::Lost;
    const bool notKedata = verdict.notKedata;
    MarkFailed(DeC, std::move(verdict.failure));
    if (!notKedata) {
        platform::Log::error(DeC.error_message);
    } else {
        // Here the failure text is the start of the reply itself, so it is logged only if the
        // request allows it; the other failures are fixed texts. The record keeps the full message
        // either way.
        platform::Log::error("NOT KEDATA:" + (MayLogReplyText(DeC.DP.get())
                                                  ? DeC.error_message
                                                  : std::string("<reply text withheld>")));
    }
}

} // namespace

bool IsBlankText(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();)
        if (!IsWhiteSpace(NextCodePoint(utf8, at))) return false;
    return true;
}

BodyVerdict CheckReplyBody(const std::optional<ENC_lib::Bytes>& body) {
    BodyVerdict verdict;
    if (!body) {
        verdict.failure = "NULL BYTES ERROR:";
        return verdict;
    }
    if (body->empty()) {
        verdict.failure = "0 BYTES ERROR:";
        return verdict;
    }
    const std::string probe = ENC_lib::Utf8Text(body->data(), std::min<std::size_t>(20, body->size()));
    // The order matters: a blank or HTML start would otherwise end in the last branch and be
    // reported as reply text.
    if (IsBlankText(probe)) {
        verdict.failure = "TRIMMED empty response";
    } else if (probe.find("<!DOCTYPE") != std::string::npos || probe.find("<!doctype") != std::string::npos) {
        verdict.failure = "<!DOCTYPE.....";
    } else if (probe.find("<HTML") != std::string::npos) {
        verdict.failure = "<HTML.....";
    } else if (probe.starts_with("<KEDATA>") || probe.starts_with(KedataBase64Start())) {
        verdict.accepted = true;
    } else {
        verdict.notKedata = true;
        // 500 characters come from at most 2000 bytes; 4 more keep a cut sequence out of them.
        verdict.failure =
            FirstCharacters(ENC_lib::Utf8Text(body->data(), std::min<std::size_t>(2004, body->size())), 500);
    }
    return verdict;
}

void CheckTransferReply(DESCARGA_EN_CURSO& DeC) {
    auto& net = Pack::ENLACER();
    if (DeC.error_timelimit) {
        platform::Log::error(DeC.error_message);
    } else if (DeC.WWWerror && !DeC.WWWerror->empty()) {
        MarkFailed(DeC, "WWW ERROR: " + FirstCharacters(*DeC.WWWerror, 200));
        platform::Log::error(DeC.error_message);
    } else {
        // The transfer itself got through, so reconnecting is over even if the body is refused
        // next.
        net.Reconnecting = false;
        // A record already marked with an online error keeps its first message, and its body is
        // not looked at.
        if (!DeC.ONLINE_ERROR) CheckBody(DeC);
    }
    DeC.percent = 1;
    if (!DeC.error && !DeC.ONLINE_ERROR) DeC.CalculateDownloadSpeed();
    // No branch returns early, so a failed package gives its estimate back as well.
    if (DeC.DP && DeC.DP->MultiPACK) BytesToDownload -= DeC.EstimatedPaqSize;
}

} // namespace KES::ENLACER_lib
