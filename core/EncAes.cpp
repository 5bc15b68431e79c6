/*
 * Turns text or bytes into AES-encrypted bytes or Base64 and back. The public encryption overloads
 * all end in encryptWith, which signals failure by an empty buffer, while the decryption ones end
 * in decryptWith, which returns an error text. Calls without a key take the default one from
 * SharedSecrets; every path uses the default IV. Default-key decryption reads both from a
 * per-thread copy, refreshed when the settings generation changes.
 */
#include "core/EncAes.h"

#include "core/AesCbc.h"
#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "core/SharedSecrets.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"

#include <cstdint>
#include <optional>
#include <string>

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

// The default key and IV as last read, kept per thread until the settings are reloaded: every
// reply is decrypted with them, and reading them copies each one under a lock.
struct DefaultSecrets {
    // The highest possible value stands for "nothing read yet"; the empty optionals force the
    // first read in any case.
    std::uint64_t generation = ~std::uint64_t{0};
    std::optional<std::string> key, iv;
};

const DefaultSecrets& defaultSecrets() {
    thread_local DefaultSecrets held;
    // The generation is read before the secrets. If a reload falls between the two reads, the
    // older number is stored with them, so the next call sees a mismatch and reads again.
    const std::uint64_t now = SharedSecrets::Generation();
    // A missing key or IV is not held as a final answer: each call tries again until both are
    // there.
    if (held.generation != now || !held.key || !held.iv) {
        held.key = SharedSecrets::DefaultKey();
        held.iv = SharedSecrets::DefaultIV();
        held.generation = now;
    }
    // The reference is to this thread's own copy, whose contents a later call on the same thread
    // may replace.
    return held;
}

platform::Result<std::string> decryptWith(const uint8_t* data, std::size_t size, std::string_view key,
                                          const std::optional<std::string>& iv) {
    // Empty input succeeds before the IV is looked at, so it gives "" even when the setting is
    // missing.
    if (size == 0) return platform::Result<std::string>::success({});
    if (!iv) return platform::Result<std::string>::failure("the default IV setting is missing");
    // The ASCII check runs on each slice as it is decrypted; the rest of the check resumes there.
    std::size_t ascii = 0;
    bool allAscii = true;
    auto seen = [&](std::string_view plainSoFar) {
        if (!allAscii) return;
        ascii += AsciiBlocksPrefix(plainSoFar.substr(ascii));
        // A remainder of 128 bytes or more means the scan stopped early, so later slices are
        // skipped. With 300 bytes decrypted, a count of 256 leaves 44 and scanning goes on; a
        // count of 128 leaves 172 and ends it.
        allAscii = plainSoFar.size() - ascii < 128;
    };
    auto plain = AesCbc::decryptToString(data, size, key, *iv, seen);
    if (!plain) return plain;
    // `ascii` tells Utf8Text how many leading bytes are already known to be ASCII.
    return platform::Result<std::string>::success(Utf8Text(std::move(plain.value), ascii));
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

platform::Result<std::string> desencriptar(const Bytes& EncriptadoEnBytes, std::string_view key) {
    // Returning here spares reading the IV setting for empty input.
    if (EncriptadoEnBytes.empty()) return platform::Result<std::string>::success({});
    // The IV is read afresh here; the per-thread copy serves only the default-key path.
    return decryptWith(EncriptadoEnBytes.data(), EncriptadoEnBytes.size(), key, SharedSecrets::DefaultIV());
}

platform::Result<std::string> desencriptar_autokey(const uint8_t* data, std::size_t size) {
    if (size == 0) return platform::Result<std::string>::success({});
    const DefaultSecrets& secrets = defaultSecrets();
    if (!secrets.key) return platform::Result<std::string>::failure("the default key setting is missing");
    return decryptWith(data, size, *secrets.key, secrets.iv);
}

platform::Result<std::string> desencriptar_autokey(const Bytes& EncriptadoEnBytes) {
    return desencriptar_autokey(EncriptadoEnBytes.data(), EncriptadoEnBytes.size());
}

std::string EncryptAndConverToBase64(std::string_view MSG) {
    Bytes sealed = encriptar(MSG);
    // Empty bytes mean that encryption failed, and the caller gets that as an empty string.
    return sealed.empty() ? std::string() : Base64Encode(sealed);
}

std::string EncryptAndConverToBase64(const Bytes& bytes) {
    Bytes sealed = encriptar_autokey(bytes);
    return sealed.empty() ? std::string() : Base64Encode(sealed);
}

platform::Result<std::string> FromToBase64AndDecrypt(std::string_view encripted_str) {
    auto bytes = Base64Decode(encripted_str);
    // The decoder's own error text is passed on, so callers can tell bad Base64 from a failed
    // decryption.
    if (!bytes) return platform::Result<std::string>::failure(bytes.error);
    return desencriptar_autokey(bytes.value);
}

platform::Result<std::string> DisableB64Encrytion(std::string_view b64) {
    return FromToBase64AndDecrypt(b64);
}

} // namespace KES::ENC_lib
