// The hot paths of every reply: Base64 decoding, AES-CBC decryption and the ten-round digest.
// Each is measured next to its reference in the same run; "ratio" is ours over the reference.
#include "SameRun.h"
#include "core/AesCbc.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/EncUtf8.h"
#include "core/SharedSecrets.h"
#include "platform/base/RunConfig.h"

#include <benchmark/benchmark.h>
#include <modp_b64.h>
#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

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

// Printable plain text of `size` bytes, as replies are XML, sealed.
Bytes sealedText(std::size_t size) {
    Bytes plain = randomBytes(size);
    for (auto& c : plain)
        c = static_cast<uint8_t>('A' + c % 26);
    return AesCbc::encrypt(plain.data(), plain.size(), kKey, kIV).value;
}

const Bytes& ciphertext() {
    static const Bytes sealed = sealedText(kMegabyte);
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

// The reference: EVP's AES-128-CBC decryption with the cipher fetched once, one context reused
// (keyed once; each call sets the IV) and a buffer made once; the bytes it wrote. With
// `checkText`, the bytes are also checked as UTF-8 text, as the reply path reads them.
class EvpDecrypt {
  public:
    EvpDecrypt() : cipher_(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)), ctx_(EVP_CIPHER_CTX_new()) {
        EVP_DecryptInit_ex2(ctx_, cipher_, reinterpret_cast<const unsigned char*>(kKey.data()),
                            reinterpret_cast<const unsigned char*>(kIV.data()), nullptr);
    }
    ~EvpDecrypt() {
        EVP_CIPHER_CTX_free(ctx_);
        EVP_CIPHER_free(cipher_);
    }
    EvpDecrypt(const EvpDecrypt&) = delete;
    EvpDecrypt& operator=(const EvpDecrypt&) = delete;

    std::string_view operator()(const Bytes& sealed, Bytes& out, bool checkText = false) const {
        int a = 0, b = 0;
        EVP_DecryptInit_ex2(ctx_, nullptr, nullptr, reinterpret_cast<const unsigned char*>(kIV.data()),
                            nullptr);
        EVP_DecryptUpdate(ctx_, out.data(), &a, sealed.data(), static_cast<int>(sealed.size()));
        EVP_DecryptFinal_ex(ctx_, out.data() + a, &b);
        if (checkText && !KES::ENC_lib::IsUtf8Text(out.data(), static_cast<std::size_t>(a + b))) return {};
        benchmark::DoNotOptimize(out.data());
        return {reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(a + b)};
    }

  private:
    EVP_CIPHER* cipher_;
    EVP_CIPHER_CTX* ctx_;
};

// The reply path as reply decoding takes it (default key, then the bytes read as UTF-8 text)
// next to the reference with the same UTF-8 check, at sizes from 1 KB to 4 MB; both must give
// the same text.
void BM_DecryptPath_vs_Evp(benchmark::State& state) {
    platform::RunConfig::set(KES::SharedSecrets::kDefaultKey, std::string(kKey));
    platform::RunConfig::set(KES::SharedSecrets::kDefaultIV, std::string(kIV));
    KES::SharedSecrets::Reload();
    const Bytes sealed = sealedText(static_cast<std::size_t>(state.range(0)));
    Bytes out(sealed.size() + 16);
    const EvpDecrypt evp;
    if (desencriptar_autokey(sealed).value != evp(sealed, out, true)) {
        state.SkipWithError("the two sides decrypt to different text");
        return;
    }
    const int repeats = static_cast<int>(std::max<int64_t>(1, (4 * kMegabyte) / state.range(0)));
    bench::compare(
        state,
        [&] {
            auto text = desencriptar_autokey(sealed);
            benchmark::DoNotOptimize(text.value.data());
        },
        [&] { benchmark::DoNotOptimize(evp(sealed, out, true)); }, repeats);
    if (state.range(0) == 1024)
        bench::Headlines::add("reply decrypt path at 1 KB / EVP, context reused, UTF-8 checked",
                              state.counters["ratio"].value);
}
BENCHMARK(BM_DecryptPath_vs_Evp)->RangeMultiplier(4)->Range(1 << 10, 4 << 20)->Iterations(15);

// Base64 decoding next to a packaged fast Base64 decoder writing into a buffer made once.
void BM_Base64Decode_vs_Modp(benchmark::State& state) {
    const std::string text = Base64Encode(randomBytes(static_cast<std::size_t>(state.range(0))));
    std::vector<char> out(modp_b64_decode_len(text.size()));
    const int repeats = static_cast<int>(std::max<int64_t>(1, (4 * kMegabyte) / state.range(0)));
    bench::compare(
        state,
        [&] {
            auto decoded = Base64Decode(text);
            benchmark::DoNotOptimize(decoded.value.data());
        },
        [&] { benchmark::DoNotOptimize(modp_b64_decode(out.data(), text.data(), text.size())); }, repeats);
}
BENCHMARK(BM_Base64Decode_vs_Modp)->Arg(1 << 10)->Arg(1 << 20)->Iterations(15);

// AES-CBC decryption alone next to EVP into a buffer made once.
void BM_AesCbc_vs_Evp_1MB(benchmark::State& state) {
    const Bytes& sealed = ciphertext();
    Bytes out(sealed.size() + 16);
    const EvpDecrypt evp;
    bench::compare(
        state,
        [&] {
            auto plain = AesCbc::decrypt(sealed.data(), sealed.size(), kKey, kIV);
            benchmark::DoNotOptimize(plain.value.data());
        },
        [&] { evp(sealed, out); }, 4);
}
BENCHMARK(BM_AesCbc_vs_Evp_1MB)->Iterations(15);

} // namespace
