#pragma once
// The one cipher of the system: AES with a 128-bit block in CBC mode with PKCS7 padding. The
// ciphertext is the raw CBC output, with no IV, length or header stored beside it.
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <functional>
#include <string>
#include <string_view>

namespace KES::ENC_lib {

class AesCbc {
  public:
    // The ciphertext: 16 × (⌊n/16⌋ + 1) bytes. Fails when the key is not 16, 24 or 32 bytes or
    // the IV is not 16 bytes.
    static platform::Result<Bytes> encrypt(const uint8_t* data, std::size_t size, std::string_view key,
                                           std::string_view iv);
    // The plain bytes; empty input gives empty output without touching the cipher. Fails on a
    // length that is not a multiple of 16, on bad padding (wrong key, not encrypted data) and
    // on a bad key or IV length.
    static platform::Result<Bytes> decrypt(const uint8_t* data, std::size_t size, std::string_view key,
                                           std::string_view iv);
    // Shown the plain bytes so far after each slice is decrypted, while they are still in the
    // processor cache.
    using SliceSeen = std::function<void(std::string_view)>;
    // The same, the plain bytes held in a string: for text, which then needs no second copy.
    static platform::Result<std::string> decryptToString(const uint8_t* data, std::size_t size,
                                                         std::string_view key, std::string_view iv,
                                                         const SliceSeen& seen = {});
};

} // namespace KES::ENC_lib
