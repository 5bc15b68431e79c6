#include "core/AesCbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace KES::ENC_lib {
namespace {

constexpr std::size_t kBlock = 16;

// Fetched once: an implicit fetch on every call costs more than a short encryption.
const EVP_CIPHER* fetch(const char* name, const EVP_CIPHER* fallback) {
    const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, name, nullptr);
    return fetched ? fetched : fallback;
}

const EVP_CIPHER* cipherFor(std::size_t keyLength) {
    static const EVP_CIPHER* aes128 = fetch("AES-128-CBC", EVP_aes_128_cbc());
    static const EVP_CIPHER* aes192 = fetch("AES-192-CBC", EVP_aes_192_cbc());
    static const EVP_CIPHER* aes256 = fetch("AES-256-CBC", EVP_aes_256_cbc());
    switch (keyLength) {
    case 16:
        return aes128;
    case 24:
        return aes192;
    case 32:
        return aes256;
    default:
        return nullptr;
    }
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

Outcome<Bytes> run(bool encrypting, const uint8_t* data, std::size_t size, std::string_view key,
                   std::string_view iv) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    if (!cipher) return Outcome<Bytes>::failure("AES: the key must be 16, 24 or 32 bytes long");
    if (iv.size() != kBlock) return Outcome<Bytes>::failure("AES: the IV must be 16 bytes long");
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlock)
        return Outcome<Bytes>::failure("AES: data too large");
    Ctx ctx(EVP_CIPHER_CTX_new());
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, k, v, encrypting ? 1 : 0, nullptr) != 1)
        return Outcome<Bytes>::failure("AES: the cipher could not start");
    Bytes out(size + kBlock);
    int first = 0, last = 0;
    bool ok = EVP_CipherUpdate(ctx.get(), out.data(), &first, data, static_cast<int>(size)) == 1 &&
              EVP_CipherFinal_ex(ctx.get(), out.data() + first, &last) == 1;
    ERR_clear_error(); // the error queue is per thread; leave it clean for the next caller
    if (!ok) return Outcome<Bytes>::failure("AES: bad decrypt (the padding is invalid)");
    out.resize(static_cast<std::size_t>(first + last));
    return Outcome<Bytes>::success(std::move(out));
}

} // namespace

Outcome<Bytes> AesCbc::encrypt(const uint8_t* data, std::size_t size, std::string_view key,
                               std::string_view iv) {
    return run(true, data, size, key, iv);
}

Outcome<Bytes> AesCbc::decrypt(const uint8_t* data, std::size_t size, std::string_view key,
                               std::string_view iv) {
    if (size == 0) return Outcome<Bytes>::success({});
    if (size % kBlock != 0)
        return Outcome<Bytes>::failure("AES: the data length is not a multiple of the block size");
    return run(false, data, size, key, iv);
}

} // namespace KES::ENC_lib
