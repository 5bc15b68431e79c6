#pragma once
// The one cipher of the system: AES with a 128-bit block in CBC mode with PKCS7 padding. The
// ciphertext is the raw CBC output, with no IV, length or header stored beside it.
#include "core/EncOutcome.h"

#include <string_view>

namespace KES::ENC_lib {

class AesCbc {
  public:
    // The ciphertext: 16 × (⌊n/16⌋ + 1) bytes. Fails when the key is not 16, 24 or 32 bytes or
    // the IV is not 16 bytes.
    static Outcome<Bytes> encrypt(const uint8_t* data, std::size_t size, std::string_view key,
                                  std::string_view iv);
    // The plain bytes; empty input gives empty output without touching the cipher. Fails on a
    // length that is not a multiple of 16, on bad padding (wrong key, not encrypted data) and
    // on a bad key or IV length.
    static Outcome<Bytes> decrypt(const uint8_t* data, std::size_t size, std::string_view key,
                                  std::string_view iv);
};

} // namespace KES::ENC_lib
