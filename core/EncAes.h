#pragma once
// Text-level encryption: text keys as UTF-8 bytes, the default key and IV from the run's
// settings, and the Base64 forms. Without the default key or IV (reported once by
// SharedSecrets) encryption gives empty bytes and decryption fails.
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <string>
#include <string_view>

namespace KES::ENC_lib {

// `toEncrypt` under the text key with the default IV; empty when the key is not 16, 24 or 32
// bytes (logged) or the IV is missing.
Bytes encriptar(const Bytes& toEncrypt, std::string_view key);
// The text's UTF-8 bytes under `k` with the default IV; empty on failure as above.
Bytes encriptar(std::string_view original, std::string_view k);
// Under the default key and IV; empty when a setting is missing.
Bytes encriptar_autokey(const Bytes& toEncrypt);
Bytes encriptar(std::string_view original);
Bytes encriptar(const Bytes& original);

// The plain text (bad UTF-8 becomes U+FFFD); empty input gives "". Fails on bad length,
// bad padding, a bad key, or a missing IV.
platform::Result<std::string> desencriptar(const Bytes& EncriptadoEnBytes, std::string_view key);
// The same with the default key; also fails when the default key is missing.
platform::Result<std::string> desencriptar_autokey(const Bytes& EncriptadoEnBytes);
platform::Result<std::string> desencriptar_autokey(const uint8_t* data, std::size_t size);

// Base64 of the text (or bytes) under the default key and IV; empty when a setting is missing.
std::string EncryptAndConverToBase64(std::string_view MSG);
std::string EncryptAndConverToBase64(const Bytes& bytes);
// Base64-decoded, then decrypted with the default key; fails on bad Base64 before decrypting.
platform::Result<std::string> FromToBase64AndDecrypt(std::string_view encripted_str);
// The same as FromToBase64AndDecrypt (it decrypts).
platform::Result<std::string> DisableB64Encrytion(std::string_view b64);

} // namespace KES::ENC_lib
