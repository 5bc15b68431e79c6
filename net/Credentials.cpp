/*
 * Turns the sign-in values into sealed bytes and opens them again on request. The constructor
 * decides once whether the default key or the run key is used and keeps that choice in the record;
 * the getters hand the same flag to open, so a record stays readable even if a default key turns
 * up later. A value that could not be sealed or opened reads as an empty string.
 */
#include "net/Credentials.h"

#include "core/AesCbc.h"
#include "core/EncAes.h"
#include "core/EncDigest.h"
#include "core/EncUtf8.h"
#include "core/SharedSecrets.h"

#include <openssl/rand.h>

#include <array>
#include <random>

namespace KES {
namespace {

// Without the default key the record still has to hold its values: it then seals them under a
// key made for this run only (the values never leave the process in this form).
struct RunKey {
    std::string key, iv;
    RunKey() {
        std::array<uint8_t, 32> raw{};
        if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
            std::random_device os;
            for (auto& b : raw)
                b = static_cast<uint8_t>(os());
        }
        // The 32 random bytes are split in half: bytes 0 to 15 become the key and bytes 16 to 31
        // the initialisation vector.
        key.assign(raw.begin(), raw.begin() + 16);
        iv.assign(raw.begin() + 16, raw.end());
    }
};

// Built on the first call and then shared by all records, so whatever was sealed with it can be
// opened until the process ends.
const RunKey& runKey() {
    static const RunKey k;
    return k;
}

std::vector<uint8_t> seal(const std::string& text, bool useRunKey) {
    if (!useRunKey) return ENC_lib::encriptar(text);
    auto sealed = ENC_lib::AesCbc::encrypt(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                           runKey().key, runKey().iv);
    return sealed ? std::move(sealed.value) : std::vector<uint8_t>{};
}

std::string open(const std::vector<uint8_t>& sealed, bool usedRunKey) {
    // Both an empty record and a failed seal leave no bytes, so no key is needed here.
    if (sealed.empty()) return {};
    if (!usedRunKey) {
        auto plain = ENC_lib::desencriptar_autokey(sealed);
        return plain ? plain.value : std::string();
    }
    auto plain = ENC_lib::AesCbc::decrypt(sealed.data(), sealed.size(), runKey().key, runKey().iv);
    return plain ? ENC_lib::Utf8Text(plain.value) : std::string();
}

} // namespace

Credentials::Credentials(const std::string& id, const std::string& sesion, std::string user,
                         std::string pass) {
    // Has to come before the sealing and hashing: "freeuser" with any password is stored as "demo"
    // with the hash of an empty password.
    if (user == "demo" || user == "freeuser") {
        demo = true;
        user = "demo";
        pass.clear();
    }
    sealedWithRunKey_ = !SharedSecrets::HasDefaultKeyAndIV();
    id_encrypted = seal(id, sealedWithRunKey_);
    user_encrypted = seal(user, sealedWithRunKey_);
    session_encrypted = seal(sesion, sealedWithRunKey_);
    passhash = ENC_lib::Md5Sum(pass);
    loggedin = true;
}

std::string Credentials::GetId() const {
    return open(id_encrypted, sealedWithRunKey_);
}
std::string Credentials::GetSession() const {
    return open(session_encrypted, sealedWithRunKey_);
}
std::string Credentials::GetUser() const {
    return open(user_encrypted, sealedWithRunKey_);
}

} // namespace KES
