/*
 * Encrypts and authenticates byte strings with OpenSSL's AES-256-GCM. A key from makeKey is passed
 * to seal, which lays out one buffer and lets encrypt fill in its parts; open checks the shape of
 * such a buffer and lets decrypt verify it. No key or other state is kept between calls, so the
 * caller must hold on to the key.
 */
#include "platform/storage/SealedBox.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform {
namespace {
// These bytes are also fed to the cipher as associated data, so changing them makes existing boxes
// impossible to open.
constexpr std::uint8_t kMagic[4] = {'A', 'P', 'S', '1'};
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// 4 + 12 + 16 = 32 bytes, which is also the size of a box for empty text.
constexpr std::size_t kOverhead = sizeof kMagic + kNonceSize + kTagSize;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// OpenSSL takes no key length here and reads 32 bytes, so callers must check the size first, as
// seal and open do.
const unsigned char* keyBytes(std::string_view key) {
    return reinterpret_cast<const unsigned char*>(key.data());
}

bool encrypt(std::string_view key, std::string_view plain, std::uint8_t* nonce, std::uint8_t* out,
             std::uint8_t* tag) {
    CipherContext ctx = newContext();
    int len = 0;
    int tail = 0;
    // The order is fixed: key and nonce, then the magic with a null output (authenticated, not
    // encrypted), then the text, and the tag only after the final step. 12 bytes is GCM's default
    // nonce length, so it is not set.
    return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, keyBytes(key), nonce) == 1 &&
           EVP_EncryptUpdate(ctx.get(), nullptr, &len, kMagic, sizeof kMagic) == 1 &&
           EVP_EncryptUpdate(ctx.get(), out, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                             static_cast<int>(plain.size())) == 1 &&
           EVP_EncryptFinal_ex(ctx.get(), out + len, &tail) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
}

// The tag has to be set before the final step, which does the comparison. Until this returns true,
// `out` holds unverified text that must not be used.
bool decrypt(std::string_view key, const std::uint8_t* nonce, const std::uint8_t* in, int size,
             const std::uint8_t* tag, std::uint8_t* out) {
    CipherContext ctx = newContext();
    int len = 0;
    int tail = 0;
    return ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, keyBytes(key), nonce) == 1 &&
           EVP_DecryptUpdate(ctx.get(), nullptr, &len, kMagic, sizeof kMagic) == 1 &&
           EVP_DecryptUpdate(ctx.get(), out, &len, in, size) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<std::uint8_t*>(tag)) ==
               1 &&
           EVP_DecryptFinal_ex(ctx.get(), out + len, &tail) == 1;
}
} // namespace

std::optional<std::string> SealedBox::makeKey() {
    std::string key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
        Log::error("SealedBox: the secure random source failed");
        return std::nullopt;
    }
    return key;
}

std::optional<Bytes> SealedBox::seal(std::string_view key, std::string_view plain) {
    // OpenSSL takes lengths as int. Leaving room for the overhead keeps the whole box within the
    // limit that open accepts.
    if (key.size() != kKeySize || plain.size() > static_cast<std::size_t>(INT32_MAX) - kOverhead) {
        Log::error("SealedBox: bad key or too much data");
        return std::nullopt;
    }
    // Five bytes of text make a 37-byte box: magic at 0, nonce at 4, ciphertext at 16, tag at 21.
    // GCM does not pad, so the ciphertext is as long as the text.
    Bytes box(kOverhead + plain.size());
    std::copy(std::begin(kMagic), std::end(kMagic), box.begin());
    std::uint8_t* nonce = box.data() + sizeof kMagic;
    std::uint8_t* body = nonce + kNonceSize;
    // The nonce must be new for each seal, since repeating one under the same key breaks GCM's
    // protection. It is written straight into the box, where open finds it.
    if (RAND_bytes(nonce, kNonceSize) != 1 || !encrypt(key, plain, nonce, body, body + plain.size())) {
        Log::error("SealedBox: encryption failed");
        return std::nullopt;
    }
    return box;
}

std::optional<std::string> SealedBox::open(std::string_view key, std::span<const std::uint8_t> box) {
    // The size check comes before the magic comparison and the subtraction below, which both rely
    // on at least 32 bytes.
    if (key.size() != kKeySize || box.size() < kOverhead ||
        box.size() > static_cast<std::size_t>(INT32_MAX) ||
        !std::equal(std::begin(kMagic), std::end(kMagic), box.begin()))
        return std::nullopt;
    const std::uint8_t* nonce = box.data() + sizeof kMagic;
    const std::uint8_t* body = nonce + kNonceSize;
    const int size = static_cast<int>(box.size() - kOverhead);
    std::string plain(static_cast<std::size_t>(size), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(plain.data());
    if (!decrypt(key, nonce, body, size, body + size, out)) {
        // After a failed check the buffer may hold decrypted but unverified bytes, so it is wiped
        // and not returned.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

} // namespace platform
