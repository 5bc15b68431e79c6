#pragma once
// Authenticated encryption of a byte string: AES-256-GCM with a random 96-bit nonce per seal.
// Layout: 4-byte magic, nonce, ciphertext, 16-byte tag; the magic is authenticated too.
#include "platform/storage/Files.h"

#include <optional>
#include <string_view>

namespace platform {

class SealedBox {
  public:
    static constexpr std::size_t kKeySize = 32;

    // A fresh random key from the system's secure source; nullopt (logged) when it fails.
    static std::optional<std::string> makeKey();
    // Nullopt (logged) when the key is not kKeySize bytes or the cipher fails.
    static std::optional<Bytes> seal(std::string_view key, std::string_view plain);
    // Nullopt, without a log, when the box is malformed, altered or sealed under another key.
    static std::optional<std::string> open(std::string_view key, std::span<const std::uint8_t> box);
};

} // namespace platform
