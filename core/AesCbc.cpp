#include "core/AesCbc.h"
#include "platform/base/Result.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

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

// One context per thread, started again for each call: making and freeing one costs more than
// decrypting a short reply. It keeps the key schedule of its last start: while the cipher, key
// and direction stay the same (every reply uses the default key), a start sets only the IV.
class ThreadCipher {
  public:
    bool start(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv, bool encrypting) {
        if (!ctx_) return false;
        const bool same = cipher == cipher_ && encrypting == encrypting_ && key == key_;
        auto* k = reinterpret_cast<const unsigned char*>(key.data());
        auto* v = reinterpret_cast<const unsigned char*>(iv.data());
        const int enc = encrypting ? 1 : 0;
        const bool ok = same ? EVP_CipherInit_ex2(ctx_.get(), nullptr, nullptr, v, enc, nullptr) == 1
                             : EVP_CipherInit_ex2(ctx_.get(), cipher, k, v, enc, nullptr) == 1;
        if (ok && !same) {
            cipher_ = cipher;
            encrypting_ = encrypting;
            key_.assign(key);
        }
        if (!ok) forget();
        return ok;
    }
    // After a failure the next start sets everything again.
    void forget() { cipher_ = nullptr; }
    EVP_CIPHER_CTX* get() const { return ctx_.get(); }

  private:
    Ctx ctx_{EVP_CIPHER_CTX_new()};
    const EVP_CIPHER* cipher_ = nullptr;
    bool encrypting_ = false;
    std::string key_;
};

ThreadCipher& threadCipher() {
    thread_local ThreadCipher cipher;
    return cipher;
}

// Output grows a slice at a time, so each slice is written and looked at while it is in the
// processor cache, and storage is allocated once.
constexpr std::size_t kSlice = 16 * 1024;

// Starts loading the storage the next slice is written to, while this one is decrypted: the
// clearing of the next slice then finds it in the processor cache instead of waiting for it.
// (Storage written with no clearing first is fetched by the cipher's own writes.)
template <class Out> void fetchForWriting(Out& out, std::size_t from, std::size_t count) {
    const auto* p = reinterpret_cast<const char*>(out.data()) + from;
    for (std::size_t at = 0; at < count; at += 64)
        __builtin_prefetch(p + at, 1);
}

// Whether appendWritten clears the room before `write` fills it.
template <class Out>
constexpr bool ClearsFirst =
#if defined(__cpp_lib_string_resize_and_overwrite)
    !std::is_same_v<Out, std::string>;
#else
    true;
#endif

// Lets `write` put up to `room` bytes after the output's end and keeps the `got` it wrote; false
// when `write` fails.
template <class Write> bool appendWritten(Bytes& out, std::size_t room, Write write) {
    const std::size_t at = out.size();
    out.resize(at + room);
    int got = 0;
    const bool ok = write(out.data() + at, got);
    out.resize(at + static_cast<std::size_t>(ok ? got : 0));
    return ok;
}

template <class Write> bool appendWritten(std::string& out, std::size_t room, Write write) {
    const std::size_t at = out.size();
    int got = 0;
    bool ok = false;
#if defined(__cpp_lib_string_resize_and_overwrite)
    // Written straight into the string's storage, with no clearing first.
    out.resize_and_overwrite(at + room, [&](char* p, std::size_t) {
        ok = write(reinterpret_cast<unsigned char*>(p) + at, got);
        return at + static_cast<std::size_t>(ok ? got : 0);
    });
#else
    out.resize(at + room);
    ok = write(reinterpret_cast<unsigned char*>(out.data()) + at, got);
    out.resize(at + static_cast<std::size_t>(ok ? got : 0));
#endif
    return ok;
}

template <class Out>
platform::Result<Out> run(bool encrypting, const uint8_t* data, std::size_t size, std::string_view key,
                          std::string_view iv, const AesCbc::SliceSeen& seen = {}) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    if (!cipher) return platform::Result<Out>::failure("AES: the key must be 16, 24 or 32 bytes long");
    if (iv.size() != kBlock) return platform::Result<Out>::failure("AES: the IV must be 16 bytes long");
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlock)
        return platform::Result<Out>::failure("AES: data too large");
    ThreadCipher& started = threadCipher();
    if (!started.start(cipher, key, iv, encrypting)) {
        ERR_clear_error();
        return platform::Result<Out>::failure("AES: the cipher could not start");
    }
    EVP_CIPHER_CTX* ctx = started.get();
    Out out;
    out.reserve(size + kBlock);
    bool ok = true;
    for (std::size_t done = 0; ok && done < size;) {
        const std::size_t n = std::min(kSlice, size - done);
        if constexpr (ClearsFirst<Out>)
            fetchForWriting(out, out.size() + n + kBlock, std::min(kSlice, size - done - n));
        ok = appendWritten(out, n + kBlock, [&](unsigned char* at, int& got) {
            return EVP_CipherUpdate(ctx, at, &got, data + done, static_cast<int>(n)) == 1;
        });
        done += n;
        if (ok && seen) seen(std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
    }
    ok = ok && appendWritten(out, kBlock, [&](unsigned char* at, int& got) {
             return EVP_CipherFinal_ex(ctx, at, &got) == 1;
         });
    if (!ok) {
        started.forget();
        ERR_clear_error(); // the error queue is per thread; leave it clean for the next caller
        return platform::Result<Out>::failure("AES: bad decrypt (the padding is invalid)");
    }
    return platform::Result<Out>::success(std::move(out));
}

template <class Out>
platform::Result<Out> decryptAs(const uint8_t* data, std::size_t size, std::string_view key,
                                std::string_view iv, const AesCbc::SliceSeen& seen = {}) {
    if (size == 0) return platform::Result<Out>::success({});
    if (size % kBlock != 0)
        return platform::Result<Out>::failure("AES: the data length is not a multiple of the block size");
    return run<Out>(false, data, size, key, iv, seen);
}

} // namespace

platform::Result<Bytes> AesCbc::encrypt(const uint8_t* data, std::size_t size, std::string_view key,
                                        std::string_view iv) {
    return run<Bytes>(true, data, size, key, iv);
}

platform::Result<Bytes> AesCbc::decrypt(const uint8_t* data, std::size_t size, std::string_view key,
                                        std::string_view iv) {
    return decryptAs<Bytes>(data, size, key, iv);
}

platform::Result<std::string> AesCbc::decryptToString(const uint8_t* data, std::size_t size,
                                                      std::string_view key, std::string_view iv,
                                                      const SliceSeen& seen) {
    return decryptAs<std::string>(data, size, key, iv, seen);
}

} // namespace KES::ENC_lib
