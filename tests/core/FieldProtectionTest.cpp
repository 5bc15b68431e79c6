// Request field protection, checked against a decoder written here from the protocol's
// description alone (the crypto library directly, none of the system's helpers), the way the
// server scripts read a field.
#include "core/EncBase64.h"
#include "core/EncFieldProtection.h"
#include "platform/base/LogCapture.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace KES::ENC_lib;

// ---- the test-side decoder -------------------------------------------------------------

std::string md5Hex(const std::string& s) {
    // Hashes once and spells the digest in lowercase hex. EVP_Digest sets n to 16 for MD5, giving
    // 32 characters; the case matters because callers compare prefixes and hash this text again.
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i)
        out += {hex[d[i] >> 4], hex[d[i] & 15]};
    return out;
}

// Strict Base64 reading: a length that is not a multiple of four, or a character the library
// refuses, gives nullopt.
std::optional<std::string> unbase64(const std::string& b64) {
    if (b64.size() % 4 != 0) return std::nullopt;
    std::string out(b64.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes in its result, so they are taken off here.
    // "Zg==" yields n = 3 and pad = 2, leaving the single byte 'f'.
    std::size_t pad = b64.empty() ? 0 : (b64.back() == '=') + (b64.size() > 1 && b64[b64.size() - 2] == '=');
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

// AES-256-CBC with the library's default padding. The key and the IV go in as bare pointers, so
// the caller must supply at least 32 and 16 bytes.
std::optional<std::string> aes256Decrypt(const std::string& data, const std::string& key,
                                         const std::string& iv) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // One spare block, since the decrypting calls may need more room than the input length while
    // they hold data back for the padding check.
    std::string out(data.size() + 16, '\0');
    int a = 0, b = 0;
    // The chain stops at the first failing step, and the final call writes after the a bytes
    // already produced. It fails on malformed padding, which is how many wrong keys show up. The
    // context is freed on both outcomes.
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()),
                                 reinterpret_cast<const unsigned char*>(iv.data())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &a,
                                reinterpret_cast<const unsigned char*>(data.data()),
                                static_cast<int>(data.size())) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + a, &b) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

struct Decoded {
    std::string name, value;
};

// Finds which of the known names the wire name stands for, decrypts the value and checks it.
std::optional<Decoded> serverDecode(const std::string& wireName, const std::string& wireValue,
                                    const std::string& rkey, const std::vector<std::string>& knownNames,
                                    bool plainBase64 = false) {
    const auto& s = atlas::test::testSecrets();
    std::optional<std::string> name;
    // The wire name is a digest and cannot be reversed, so each known name is hashed with the
    // request key through ten rounds of hex text and its first 8 characters are compared. A field
    // whose name is not in knownNames cannot be decoded.
    for (const auto& candidate : knownNames) {
        std::string t = candidate + rkey;
        for (int i = 0; i < 10; ++i)
            t = md5Hex(t);
        if (t.substr(0, 8) == wireName) name = candidate;
    }
    auto raw = unbase64(wireValue);
    if (!name || !raw) return std::nullopt;
    // The 32-byte AES key is the first 16 bytes of the shared field key followed by the first 16
    // of the request key. With plainBase64 the decoded bytes already are the checked value.
    auto checked =
        plainBase64 ? raw : aes256Decrypt(*raw, s.fieldKey.substr(0, 16) + rkey.substr(0, 16), s.defaultIV);
    // Without the four check characters there is nothing to verify, and substr(4) would throw on
    // shorter text.
    if (!checked || checked->size() < 4) return std::nullopt;
    std::string value = checked->substr(4);
    // The check is one MD5 round with the request key ahead of the value, while the name digest
    // puts the key after the name. Only the first four hex characters travel.
    if (checked->substr(0, 4) != md5Hex(rkey + value).substr(0, 4)) return std::nullopt;
    return Decoded{*name, value};
}

// ---- tests -------------------------------------------------------------------------------

const std::vector<std::string> kNames = {"Instruction", "VERSION",  "userID",
                                         "sID",         "passhash", "fileName_decrypted"};

class FieldProtection : public ::testing::Test {
  protected:
    // Protection gives empty results without the field key, so the secrets are put in place before
    // each test.
    void SetUp() override { atlas::test::installTestSecrets(); }
};

TEST_F(FieldProtection, TheServerSideDecoderRecoversNameAndValue) {
    // The values cover an empty text, multi-byte UTF-8 with '#' marks, and 300 characters that
    // span many cipher blocks.
    const std::pair<std::string, std::string> fields[] = {
        {"Instruction", "DownloadMESH"},
        {"VERSION", "2.0.0.00"},
        {"userID", ""},
        {"fileName_decrypted", "m_\xC3\xB1"
                               "1#user#"},
        {"passhash", std::string(300, 'p')},
    };
    for (int round = 0; round < 3; ++round) {
        std::string rkey = Generate_Rkey();
        for (const auto& [name, value] : fields) {
            ProtectedField wire = ProtectField(name, value, rkey, false);
            auto back = serverDecode(wire.name, wire.value, rkey, kNames);
            ASSERT_TRUE(back.has_value()) << name;
            EXPECT_EQ(back->name, name);
            EXPECT_EQ(back->value, value);
        }
    }
}

TEST_F(FieldProtection, KnownNameDigestAndCheck) {
    EXPECT_EQ(FieldNameToObfuscatedName("Instruction", "ABCDEFGHIJKLMNOP"),
              "c5e343562b528982d505f61fb4d1e06a");
    // The wire carries only the first 8 of the 32 digest characters checked above.
    EXPECT_EQ(ProtectField("Instruction", "x", "ABCDEFGHIJKLMNOP", false).name, "c5e34356");
    // "594e" is the check for this key and value, and the value follows it unencrypted. This is
    // the text that ProtectField then encrypts.
    EXPECT_EQ(Get4CharIC("DownloadMESH", "ABCDEFGHIJKLMNOP"), "594eDownloadMESH");
    // Only the first 16 characters of each key count: "IGNORED" and "QRS" drop out, leaving the 32
    // that AES-256 needs.
    EXPECT_EQ(CombineKeys("0123456789abcdefIGNORED", "ABCDEFGHIJKLMNOPQRS"),
              "0123456789abcdefABCDEFGHIJKLMNOP");
}

TEST_F(FieldProtection, NamesDependOnTheKeyAndFixedKeysGiveEqualFields) {
    // Nothing but the key varies from request to request, as the IV is constant too. A fixed key
    // therefore repeats both name and value exactly.
    const std::string fixed = atlas::test::testSecrets().cacheableKey;
    ProtectedField a = ProtectField("VERSION", "2.0", fixed, false);
    ProtectedField b = ProtectField("VERSION", "2.0", fixed, false);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.value, b.value) << "cacheable requests must give equal addresses";
    EXPECT_NE(ProtectField("VERSION", "2.0", "ZZZZZZZZZZZZZZZZ", false).name, a.name);
}

TEST_F(FieldProtection, AnEmptyValueIsOneBlock) {
    // Four check characters and no value make 4 bytes, padded to one 16-byte block. Base64 turns
    // 16 bytes into six quads, hence 24 characters.
    EXPECT_EQ(ProtectField("userID", "", Generate_Rkey(), false).value.size(), 24u);
}

TEST_F(FieldProtection, WithEncryptionDisabledTheCheckedValueIsPlainBase64) {
    std::string rkey = Generate_Rkey();
    // The last argument turns encryption off. The name is still hashed and the check still added,
    // so the decoder needs only to skip the AES step.
    ProtectedField wire = ProtectField("sID", "session", rkey, true);
    auto plain = Base64ToUTF8(wire.value);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value, Get4CharIC("session", rkey));
    auto back = serverDecode(wire.name, wire.value, rkey, kNames, true);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "sID");
}

TEST_F(FieldProtection, RequestKeysAreSixteenBase64CharactersAndFresh) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string k = Generate_Rkey();
        ASSERT_EQ(k.size(), 16u);
        // '=' is not in the list, so a key must fill its 16 characters without padding.
        EXPECT_EQ(k.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
                  std::string::npos);
        seen.insert(k);
    }
    // A set drops duplicates, so one repeated key would leave fewer than 1000 entries.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST_F(FieldProtection, NothingIsProtectedWithoutTheFieldKeyOrWithAShortRequestKey) {
    // "short" has 5 characters, fewer than the 16 that the combined key takes from the request
    // key. The result is an empty value, not a weaker key.
    EXPECT_TRUE(ProtectField("VERSION", "1", "short", false).value.empty());
    atlas::test::removeTestSecrets();
    platform::LogCapture log;
    EXPECT_TRUE(StrToPHP("value", Generate_Rkey(), false).empty());
    EXPECT_TRUE(log.contains("field_protection_key"));
    // The fixture has no TearDown, so without this line the removal would outlast the test.
    atlas::test::installTestSecrets();
}

} // namespace
