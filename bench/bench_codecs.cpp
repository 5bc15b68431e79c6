// The hot paths of every reply: Base64 decoding, AES-CBC decryption and the ten-round digest.
// Targets: Base64 decoding at 1 GB/s or more of Base64 text; our decryption within 2x of the
// crypto library's own EVP decryption of the same buffer.
#include "core/AesCbc.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/SharedSecrets.h"
#include "platform/base/RunConfig.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>

namespace {
using namespace KES::ENC_lib;

constexpr std::size_t kMegabyte = 1 << 20;
// Benchmark-only values; they protect nothing.
constexpr std::string_view kKey = "bench key 16 byt";
constexpr std::string_view kIV = "bench iv 16 byte";

Bytes randomBytes(std::size_t n) {
    std::mt19937_64 rng(7);
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<uint8_t>(rng());
    return b;
}

const Bytes& ciphertext() {
    // Printable plain text, as replies are XML.
    static const Bytes sealed = [] {
        Bytes plain = randomBytes(kMegabyte);
        for (auto& c : plain)
            c = static_cast<uint8_t>('A' + c % 26);
        return AesCbc::encrypt(plain.data(), plain.size(), kKey, kIV).value;
    }();
    return sealed;
}

void BM_Md5Sum(benchmark::State& state) {
    const std::string password = "correct horse battery";
    for (auto _ : state)
        benchmark::DoNotOptimize(Md5Sum(password));
}
BENCHMARK(BM_Md5Sum);

void BM_Base64Decode_1MB(benchmark::State& state) {
    const std::string text = Base64Encode(randomBytes(kMegabyte));
    for (auto _ : state) {
        auto decoded = Base64Decode(text);
        benchmark::DoNotOptimize(decoded.value.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Base64Decode_1MB);

void BM_AesCbcDecrypt_1MB(benchmark::State& state) {
    const Bytes& sealed = ciphertext();
    for (auto _ : state) {
        auto plain = AesCbc::decrypt(sealed.data(), sealed.size(), kKey, kIV);
        benchmark::DoNotOptimize(plain.value.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_AesCbcDecrypt_1MB);

// The reply path as reply decoding takes it: default key, then the bytes read as UTF-8 text.
void BM_DesencriptarAutokey_1MB(benchmark::State& state) {
    platform::RunConfig::set(KES::SharedSecrets::kDefaultKey, std::string(kKey));
    platform::RunConfig::set(KES::SharedSecrets::kDefaultIV, std::string(kIV));
    KES::SharedSecrets::Reload();
    const Bytes& sealed = ciphertext();
    for (auto _ : state) {
        auto text = desencriptar_autokey(sealed);
        benchmark::DoNotOptimize(text.value.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_DesencriptarAutokey_1MB);

// The reference: the crypto library's own EVP decryption into a buffer made once.
void BM_EvpDecryptReference_1MB(benchmark::State& state) {
    const Bytes& sealed = ciphertext();
    Bytes out(sealed.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int a = 0, b = 0;
        EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(kKey.data()),
                           reinterpret_cast<const unsigned char*>(kIV.data()));
        EVP_DecryptUpdate(ctx, out.data(), &a, sealed.data(), static_cast<int>(sealed.size()));
        EVP_DecryptFinal_ex(ctx, out.data() + a, &b);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_EvpDecryptReference_1MB);

} // namespace
