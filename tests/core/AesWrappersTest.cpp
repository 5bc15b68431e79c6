// AES-CBC-PKCS7 under the default key and IV and under explicit keys. The fixed ciphertexts
// were made with the command-line tool of the crypto library from the test key and IV.
#include "core/AesCbc.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncUtf8.h"
#include "platform/base/LogCapture.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace KES::ENC_lib;

class AesWrappers : public ::testing::Test {
  protected:
    void SetUp() override { atlas::test::installTestSecrets(); }
};

TEST_F(AesWrappers, FixedCiphertextsUnderTheDefaultKeyAndIV) {
    EXPECT_EQ(EncryptAndConverToBase64(""), "JN+2Qjs066rC31OT5YjDog==");
    EXPECT_EQ(EncryptAndConverToBase64("Hello, atlas!"), "ElRVC7g4VGLUnmvdHqT67g==");
    EXPECT_EQ(Base64Encode(encriptar(std::string_view("0123456789abcdef"))),
              "wDUsoprz5ARR1YEdaTT7hj7iHxBXl/sjkJwZcwFfh3A=");
    // A 32-character text key is AES-256, still with the default IV.
    EXPECT_EQ(Base64Encode(encriptar("Hello, atlas!", "TstFieldKey01234ABCDEFGHIJKLMNOP")),
              "ZHXrGRvpayGn4sqgUKG2bQ==");
}

TEST_F(AesWrappers, CiphertextLengthIsAlwaysPaddedToTheNextBlock) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u}) {
        Bytes sealed = encriptar(std::string(n, 'z'));
        EXPECT_EQ(sealed.size(), 16 * (n / 16 + 1)) << n;
    }
}

TEST_F(AesWrappers, RoundTripsTextIncludingNonAscii) {
    for (const std::string& t :
         std::vector<std::string>{"", "x", "Sesi\xC3\xB3n \xE2\x82\xAC 5", std::string(1000, 'k')}) {
        auto back = desencriptar_autokey(encriptar(t));
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.value, t);
        auto viaBase64 = FromToBase64AndDecrypt(EncryptAndConverToBase64(t));
        ASSERT_TRUE(viaBase64.ok());
        EXPECT_EQ(viaBase64.value, t);
    }
    EXPECT_EQ(encriptar(std::string_view("same")), encriptar(std::string_view("same"))) << "the IV is fixed";
}

TEST_F(AesWrappers, DecryptionFailuresAreReportedNotHidden) {
    Bytes sealed = encriptar(std::string_view("a secret text that spans blocks"));
    auto otherKey = desencriptar(sealed, "Another key 16 b");
    EXPECT_TRUE(!otherKey.ok() || otherKey.value != "a secret text that spans blocks");

    Bytes cut(sealed.begin(), sealed.end() - 1);
    EXPECT_FALSE(desencriptar_autokey(cut).ok());
    Bytes notEncrypted(32, 'A');
    EXPECT_FALSE(desencriptar_autokey(notEncrypted).ok());
    EXPECT_FALSE(desencriptar(sealed, "short").ok());

    auto empty = desencriptar_autokey(Bytes{});
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value, "");

    auto badBase64 = FromToBase64AndDecrypt("not base64!");
    EXPECT_FALSE(badBase64.ok());
    EXPECT_NE(badBase64.error.find("Base64"), std::string::npos);
}

TEST_F(AesWrappers, AKeyOfTheWrongLengthIsRefusedAndLogged) {
    platform::LogCapture log;
    EXPECT_TRUE(encriptar("text", "fifteen chars!!").empty());
    EXPECT_EQ(log.count(platform::LogLevel::Error, "16, 24 or 32"), 1);
    EXPECT_FALSE(log.contains("fifteen chars!!"));
}

TEST_F(AesWrappers, CipherLayerRefusesABadIV) {
    const uint8_t data[] = {1, 2, 3};
    EXPECT_FALSE(AesCbc::encrypt(data, 3, "Test key 16 byte", "short iv").ok());
    auto sealed = AesCbc::encrypt(data, 3, "Test key 16 byte", "Test IV 16 bytes");
    ASSERT_TRUE(sealed.ok());
    auto back =
        AesCbc::decrypt(sealed.value.data(), sealed.value.size(), "Test key 16 byte", "Test IV 16 bytes");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, (Bytes{1, 2, 3}));
}

// One thread's cipher keeps its last key between calls: every change of key or direction, and a
// failed call, must still start the next one afresh.
TEST_F(AesWrappers, KeysAndDirectionsTakenInTurnOnOneThreadStayApart) {
    const std::string iv = "Test IV 16 bytes", a = "Test key 16 byte", b = "Other key 16 byt";
    const uint8_t data[] = {'r', 'e', 'p', 'l', 'y'};
    const auto sealedA = AesCbc::encrypt(data, sizeof data, a, iv);
    const auto sealedB = AesCbc::encrypt(data, sizeof data, b, iv);
    ASSERT_TRUE(sealedA.ok() && sealedB.ok());
    EXPECT_NE(sealedA.value, sealedB.value);
    const Bytes plain(data, data + sizeof data);
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(AesCbc::decrypt(sealedA.value.data(), sealedA.value.size(), a, iv).value, plain) << turn;
        EXPECT_EQ(AesCbc::encrypt(data, sizeof data, b, iv).value, sealedB.value) << turn;
        EXPECT_EQ(AesCbc::decrypt(sealedB.value.data(), sealedB.value.size(), b, iv).value, plain) << turn;
        const auto wrong = AesCbc::decrypt(sealedB.value.data(), sealedB.value.size(), a, iv);
        EXPECT_TRUE(!wrong.ok() || wrong.value != plain) << turn;
        EXPECT_EQ(AesCbc::decrypt(sealedA.value.data(), sealedA.value.size(), a, iv).value, plain) << turn;
        EXPECT_EQ(AesCbc::encrypt(data, sizeof data, a, iv).value, sealedA.value) << turn;
        // The same key under another IV: only the IV changes, and it does change.
        const auto otherIv = AesCbc::encrypt(data, sizeof data, a, "Another IV 16 by");
        EXPECT_NE(otherIv.value, sealedA.value) << turn;
        EXPECT_EQ(AesCbc::decrypt(otherIv.value.data(), otherIv.value.size(), a, "Another IV 16 by").value,
                  plain);
    }
}

} // namespace

// Long replies are decrypted a slice at a time and their text checked as the slices arrive: a
// character cut by a slice edge, or bad bytes after a long ASCII run, read as in a short text.
TEST_F(AesWrappers, LongRepliesReadAsShortOnes) {
    const std::string euro = "\xE2\x82\xAC";
    for (std::size_t run : {16382u, 16383u, 40000u}) {
        const std::string good = std::string(run, 'a') + euro + std::string(300, 'b');
        EXPECT_EQ(desencriptar_autokey(encriptar(good)).value, good) << run;
        std::string bad = good;
        bad[run + 1] = 'x'; // a cut sequence and a lone continuation byte: two replacements
        const std::string expected =
            std::string(run, 'a') + "\xEF\xBF\xBD" + "x" + "\xEF\xBF\xBD" + std::string(300, 'b');
        EXPECT_EQ(desencriptar_autokey(encriptar(bad)).value, expected) << run;
    }
}

// Text that is whole blocks of ASCII and nothing more ends exactly at a block edge.
TEST_F(AesWrappers, TextOfWholeAsciiBlocksReadsToItsEnd) {
    for (std::size_t n : {128u, 256u, 16384u})
        EXPECT_EQ(Utf8Text(Bytes(n, 'q')), std::string(n, 'q')) << n;
}
