#pragma once
// Reply bytes to reply text: an optional Base64 layer, then plain UTF-8 or the reply encryption
// with the default key; and the reply type found by text search in the envelope.
#include "core/EncBytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

inline constexpr std::size_t kProbeBytes = 20;
inline constexpr std::size_t kDebugProbeBytes = 20000;
// "<Tipo>" must begin at this character index or later.
inline constexpr std::size_t kFirstTipoIndex = 11;

// The first `size` bytes in a zero-filled buffer of that size, read as UTF-8. Never fails.
std::string ReplyProbe(const ENC_lib::Bytes& bytes, std::size_t size);
// True when the bytes are not empty and the first is "<". Never fails.
bool AlredyDecrypted_SUBFUNCTION(const ENC_lib::Bytes& bytes);

// The reply type of a package.
inline constexpr std::string_view kPackageReplyType = "PAQUETE";

struct DecodedReply {
    std::string text;
    // The text is the reply bytes themselves, unchanged, and `text` is empty: a package reply,
    // when asked for, is left in its bytes instead of copied (it can be most of the memory).
    bool textIsBytes = false;
    // The Base64 layer did not decode: the reply has no type (failure path).
    bool base64Failed = false;
    std::string failure; // why, for the log
};

// Decodes a reply. When the probe is Base64, `bytes` is replaced by the decoding of the whole
// reply (what the cache stores). Plain text (first byte "<") is read as UTF-8, and decrypted
// instead when that text has no reply type but the decryption has; anything else is decrypted, and a
// failed decryption logs " Imposible Desencriptar:  " + the reason and gives the probe as the
// text. `debug` uses the long probe and traces each stage unless `mayTrace` is false. Never fails.
DecodedReply DecodeReplyBytes(ENC_lib::Bytes& bytes, bool debug, bool mayTrace, bool packageInPlace = false);
// The reply text: `bytes` read as text when the reply was left in them, else reply.text.
std::string_view ReplyText(const DecodedReply& reply, const ENC_lib::Bytes& bytes);

struct ReplyTypeFound {
    std::string type;          // "" when there is none
    bool tagMisplaced = false; // "<Tipo>" missing or before kFirstTipoIndex
};

// The text after the first "<Tipo>" up to the next "</Tipo>" when that "<Tipo>" begins at
// character index 11 or later (characters of the text, not bytes). Never fails.
ReplyTypeFound FindReplyType(std::string_view text);

} // namespace KES::ENLACER_lib
