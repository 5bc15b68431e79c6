/*
 * Turns one request field into the pair that is sent: a shortened digest as the name and a
 * protected text as the value. ProtectField drives the work: Get4CharIC puts a check in front of
 * the value, then StrToPHP encrypts the result under a key that is half shared and half per
 * request, and Base64 makes it text. The same RKey has to be given for name, check and key, since
 * all three depend on it. Nothing is stored here between calls; the shared key and the IV are
 * asked of SharedSecrets each time.
 */
#include "core/EncFieldProtection.h"

#include "core/AesCbc.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/SharedSecrets.h"
#include "platform/base/Log.h"

#include <openssl/rand.h>

#include <array>
#include <random>

namespace KES::ENC_lib {
namespace {
constexpr std::size_t kKeyPart = 16;
constexpr std::size_t kNameLength = 8;
constexpr std::size_t kCheckLength = 4;
} // namespace

std::string Generate_Rkey() {
    // 12 random bytes are exactly 16 Base64 characters, with no padding.
    std::array<uint8_t, 12> raw{};
    // RAND_bytes answers 1 only on success. After any other answer all 12 bytes are drawn again,
    // so a partly filled buffer is never encoded.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        std::random_device os; // also the kernel's generator on this platform
        for (auto& b : raw)
            b = static_cast<uint8_t>(os());
    }
    return Base64Encode(raw.data(), raw.size());
}

std::string FieldNameToObfuscatedName(std::string_view fieldName, std::string_view RKey) {
    std::string text(fieldName);
    text += RKey;
    return Md5Sum(text);
}

std::string Get4CharIC(std::string_view valor, std::string_view Rkey) {
    std::string text(Rkey);
    text += valor;
    std::string checked = Md0Sum(text).substr(0, kCheckLength);
    checked += valor;
    return checked;
}

std::string CombineKeys(std::string_view phpKey, std::string_view RKey) {
    std::string combined(phpKey.substr(0, kKeyPart));
    combined += RKey.substr(0, kKeyPart);
    return combined;
}

std::string StrToPHP(std::string_view str, std::string_view RKey, bool encryptionDisabled) {
    if (encryptionDisabled) return UTF8ToBase64(str);
    auto fieldKey = SharedSecrets::FieldKey();
    auto iv = SharedSecrets::DefaultIV();
    if (!fieldKey || !iv) return {};
    // CombineKeys would quietly return a shorter text for a short key, so the length is tested
    // first; two full halves give 16 + 16 = 32 characters.
    if (RKey.size() < kKeyPart) {
        platform::Log::error("Field protection: the request key is shorter than 16 characters");
        return {};
    }
    auto sealed = AesCbc::encrypt(reinterpret_cast<const uint8_t*>(str.data()), str.size(),
                                  CombineKeys(*fieldKey, RKey), *iv);
    if (!sealed) {
        platform::Log::error("Field protection failed: " + sealed.error);
        return {};
    }
    return Base64Encode(sealed.value);
}

ProtectedField ProtectField(std::string_view fieldName, std::string_view fieldValue, std::string_view RKey,
                            bool encryptionDisabled) {
    // The check is added before encryption and so travels inside the sealed text: a value of 3
    // bytes is sealed as 7.
    return {FieldNameToObfuscatedName(fieldName, RKey).substr(0, kNameLength),
            StrToPHP(Get4CharIC(fieldValue, RKey), RKey, encryptionDisabled)};
}

} // namespace KES::ENC_lib
