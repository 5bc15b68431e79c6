#include "core/EncAes.h"

#include "core/AesCbc.h"
#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "core/SharedSecrets.h"
#include "platform/base/Log.h"

namespace KES::ENC_lib {
namespace {

Bytes encryptWith(const uint8_t* data, std::size_t size, std::string_view key) {
    auto iv = SharedSecrets::DefaultIV();
    if (!iv) return {};
    auto sealed = AesCbc::encrypt(data, size, key, *iv);
    if (!sealed) {
        platform::Log::error("Encryption failed: " + sealed.error);
        return {};
    }
    return std::move(sealed.value);
}

Bytes encryptWithDefaultKey(const uint8_t* data, std::size_t size) {
    auto key = SharedSecrets::DefaultKey();
    if (!key) return {};
    return encryptWith(data, size, *key);
}

Outcome<std::string> decryptWith(const uint8_t* data, std::size_t size, std::string_view key) {
    if (size == 0) return Outcome<std::string>::success({});
    auto iv = SharedSecrets::DefaultIV();
    if (!iv) return Outcome<std::string>::failure("the default IV setting is missing");
    // The ASCII check runs on each slice as it is decrypted; the rest of the check resumes there.
    std::size_t ascii = 0;
    bool allAscii = true;
    auto seen = [&](std::string_view plainSoFar) {
        if (!allAscii) return;
        ascii += AsciiBlocksPrefix(plainSoFar.substr(ascii));
        allAscii = plainSoFar.size() - ascii < 128;
    };
    auto plain = AesCbc::decryptToString(data, size, key, *iv, seen);
    if (!plain) return plain;
    return Outcome<std::string>::success(Utf8Text(std::move(plain.value), ascii));
}

const uint8_t* bytesOf(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

} // namespace

Bytes encriptar(const Bytes& toEncrypt, std::string_view key) {
    return encryptWith(toEncrypt.data(), toEncrypt.size(), key);
}

Bytes encriptar(std::string_view original, std::string_view k) {
    return encryptWith(bytesOf(original), original.size(), k);
}

Bytes encriptar_autokey(const Bytes& toEncrypt) {
    return encryptWithDefaultKey(toEncrypt.data(), toEncrypt.size());
}

Bytes encriptar(std::string_view original) {
    return encryptWithDefaultKey(bytesOf(original), original.size());
}

Bytes encriptar(const Bytes& original) {
    return encriptar_autokey(original);
}

Outcome<std::string> desencriptar(const Bytes& EncriptadoEnBytes, std::string_view key) {
    return decryptWith(EncriptadoEnBytes.data(), EncriptadoEnBytes.size(), key);
}

Outcome<std::string> desencriptar_autokey(const uint8_t* data, std::size_t size) {
    if (size == 0) return Outcome<std::string>::success({});
    auto key = SharedSecrets::DefaultKey();
    if (!key) return Outcome<std::string>::failure("the default key setting is missing");
    return decryptWith(data, size, *key);
}

Outcome<std::string> desencriptar_autokey(const Bytes& EncriptadoEnBytes) {
    return desencriptar_autokey(EncriptadoEnBytes.data(), EncriptadoEnBytes.size());
}

std::string EncryptAndConverToBase64(std::string_view MSG) {
    Bytes sealed = encriptar(MSG);
    return sealed.empty() ? std::string() : Base64Encode(sealed);
}

std::string EncryptAndConverToBase64(const Bytes& bytes) {
    Bytes sealed = encriptar_autokey(bytes);
    return sealed.empty() ? std::string() : Base64Encode(sealed);
}

Outcome<std::string> FromToBase64AndDecrypt(std::string_view encripted_str) {
    auto bytes = Base64Decode(encripted_str);
    if (!bytes) return Outcome<std::string>::failure(bytes.error);
    return desencriptar_autokey(bytes.value);
}

Outcome<std::string> DisableB64Encrytion(std::string_view b64) {
    return FromToBase64AndDecrypt(b64);
}

} // namespace KES::ENC_lib
