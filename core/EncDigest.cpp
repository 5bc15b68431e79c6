/*
 * Computes MD5 through OpenSSL and hands it out as raw bytes or hex text. All the digest functions
 * go through one helper, which reuses a context held per thread and an algorithm object looked up
 * once per process. Hex results are written straight into a string sized beforehand.
 */
#include "core/EncDigest.h"

#include "platform/base/Log.h"

#include <openssl/evp.h>

#include <array>

namespace KES::ENC_lib {
namespace {

using Digest = std::array<uint8_t, 16>;

// The static initialiser runs once, even with several threads calling, so the provider lookup is
// not repeated for each digest. If the fetch gives null, the built-in EVP_md5 object is used.
const EVP_MD* md5Algorithm() {
    static const EVP_MD* md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }();
    return md;
}

// One digest context per thread, reused: the ten-round digest would otherwise spend most of its
// time creating and freeing contexts.
struct Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Digest md5(const void* data, std::size_t size) {
    thread_local Context context;
    Digest out{};
    unsigned int length = 0;
    // Initialising again resets the reused context, so nothing from the previous digest carries
    // over. The first failing step skips the rest.
    if (!context.ctx || EVP_DigestInit_ex2(context.ctx, md5Algorithm(), nullptr) != 1 ||
        EVP_DigestUpdate(context.ctx, data, size) != 1 ||
        EVP_DigestFinal_ex(context.ctx, out.data(), &length) != 1) {
        static bool reported = false;
        if (!reported) platform::Log::error("MD5 is not available from the crypto library");
        reported = true;
        out.fill(0);
    }
    return out;
}

// `out` needs room for 32 characters, and no terminator is written. The high half of a byte comes
// first: 0xAF becomes "af".
void hexInto(const Digest& d, char* out) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < d.size(); ++i) {
        out[2 * i] = kHex[d[i] >> 4];
        out[2 * i + 1] = kHex[d[i] & 15];
    }
}

} // namespace

std::string ToLowerHex(const uint8_t* data, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = kHex[data[i] >> 4];
        out[2 * i + 1] = kHex[data[i] & 15];
    }
    return out;
}

Bytes Md0Sum_FromBytes(const Bytes& array) {
    Digest d = md5(array.data(), array.size());
    return Bytes(d.begin(), d.end());
}

Bytes Md0Sum_Bytes(std::string_view strToEncrypt) {
    Digest d = md5(strToEncrypt.data(), strToEncrypt.size());
    return Bytes(d.begin(), d.end());
}

std::string Md0Sum(std::string_view strToEncrypt) {
    std::string out(32, '0');
    hexInto(md5(strToEncrypt.data(), strToEncrypt.size()), out.data());
    return out;
}

std::string Md5Sum(std::string_view strToEncrypt) {
    std::string t(32, '0');
    hexInto(md5(strToEncrypt.data(), strToEncrypt.size()), t.data());
    // The first round is done above, so nine remain. Each digest is complete before hexInto
    // overwrites the text it was made from, which lets one buffer serve all rounds.
    for (int round = 1; round < 10; ++round)
        hexInto(md5(t.data(), t.size()), t.data());
    return t;
}

} // namespace KES::ENC_lib
