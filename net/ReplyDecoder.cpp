/*
 * Turns the bytes of a reply into readable text by taking off up to two layers, Base64 and then
 * encryption. A short probe of the start decides on the Base64 layer, and the first byte of what
 * remains tells plain text from cipher bytes. FindReplyType serves both to read the type and to
 * judge whether a decoding made sense. The result is either a text of its own or a mark that the
 * byte buffer is the text, and ReplyText hides that difference from the caller.
 */
#include "net/ReplyDecoder.h"

#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "net/ReplyHelpers.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace KES::ENLACER_lib {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). A tag behind one two-byte
// letter is at byte 2 but at character 1.
std::size_t CharactersBefore(std::string_view text, std::size_t bytePosition) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bytePosition),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Trace(bool on, const std::string& line) {
    if (on) platform::Log::message(line);
}

} // namespace

std::string ReplyProbe(const ENC_lib::Bytes& bytes, std::size_t size) {
    // The zero fill reads as NUL characters and ends no sequence early, so the bytes are read
    // as they are and the fill appended.
    const std::size_t held = std::min(size, bytes.size());
    std::string probe = ENC_lib::Utf8Text(bytes.data(), held);
    probe.append(size - held, '\0');
    return probe;
}

bool AlredyDecrypted_SUBFUNCTION(const ENC_lib::Bytes& bytes) {
    return !bytes.empty() && bytes.front() == '<';
}

// The view points into `reply` or into `bytes`, so both must outlive it, and `bytes` must be the
// buffer that DecodeReplyBytes left, unchanged since.
std::string_view ReplyText(const DecodedReply& reply, const ENC_lib::Bytes& bytes) {
    if (!reply.textIsBytes) return reply.text;
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

DecodedReply DecodeReplyBytes(ENC_lib::Bytes& bytes, bool debug, bool mayTrace, bool packageInPlace) {
    const bool trace = debug && mayTrace;
    const std::string probe = ReplyProbe(bytes, debug ? kDebugProbeBytes : kProbeBytes);
    Trace(trace, "DebugResponse --->" + probe + "<---");
    DecodedReply reply;
    if (ENC_lib::IsBase64String(probe)) {
        const std::string_view asText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        auto decoded = ENC_lib::Base64Decode(asText);
        if (!decoded) {
            reply.base64Failed = true;
            reply.failure = "Base64 layer does not decode: " + decoded.error;
            return reply;
        }
        // The caller's buffer is replaced, so from here on `bytes` is the decoded layer, while
        // `probe` still shows the start as received.
        bytes = std::move(decoded.value);
        Trace(trace, "IsBase64   DebugResponse --->" + FirstCharacters(probe, 2500) + "<---");
    }
    if (AlredyDecrypted_SUBFUNCTION(bytes)) {
        // A package is left in the buffer, which saves a second copy of its text. This needs
        // well-formed UTF-8, as the bytes are then read without passing through Utf8Text.
        if (packageInPlace && ENC_lib::IsUtf8Text(bytes.data(), bytes.size())) {
            const std::string_view asText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (FindReplyType(asText).type == kPackageReplyType) {
                reply.textIsBytes = true;
                return reply;
            }
        }
        reply.text = ENC_lib::Utf8Text(bytes);
        // One encrypted reply in 256 starts with "<": a text that holds no reply type is tried
        // as cipher bytes before it fails, so that the retry does not fail the same way.
        if (FindReplyType(reply.text).type.empty()) {
            auto plain = ENC_lib::desencriptar_autokey(bytes);
            // The decrypted text wins only if it holds a type; otherwise the plain reading stands.
            if (plain && !FindReplyType(plain.value).type.empty()) reply.text = std::move(plain.value);
        }
        return reply;
    }
    Trace(trace, "DebugResponse --->   IsEncrypted     -   " + probe + "<---");
    auto plain = ENC_lib::desencriptar_autokey(bytes);
    if (!plain) {
        platform::Log::error(" Imposible Desencriptar:  " + plain.error);
        // A failed decryption sets neither base64Failed nor failure: the caller gets the probe as
        // the text.
        reply.text = probe;
        return reply;
    }
    reply.text = std::move(plain.value);
    return reply;
}

ReplyTypeFound FindReplyType(std::string_view text) {
    static constexpr std::string_view kOpen = "<Tipo>";
    static constexpr std::string_view kClose = "</Tipo>";
    ReplyTypeFound found;
    const auto open = text.find(kOpen);
    // Only the first "<Tipo>" counts, and its position is measured in characters, not bytes; one
    // that comes too early is treated like a missing one.
    if (open == std::string_view::npos || CharactersBefore(text, open) < kFirstTipoIndex) {
        found.tagMisplaced = true;
        return found;
    }
    const auto start = open + kOpen.size();
    const auto close = text.find(kClose, start);
    // An opening tag that is never closed leaves the type empty without being marked as misplaced.
    if (close != std::string_view::npos) found.type = std::string(text.substr(start, close - start));
    return found;
}

} // namespace KES::ENLACER_lib
