// The identity under which requests go out: values held encrypted, the password only as its
// ten-round digest, and the demo account under its two names.
#include "net/Credentials.h"
#include "core/EncAes.h"
#include "core/EncDigest.h"
#include "platform/base/LogCapture.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

namespace {
using KES::Credentials;

// The keys are installed again after each test and not removed, because the last test takes them
// away and code that runs later may need them.
class CredentialsTest : public ::testing::Test {
  protected:
    void SetUp() override { atlas::test::installTestSecrets(); }
    void TearDown() override { atlas::test::installTestSecrets(); }
};

// Nothing is stored, so the getters must give empty texts instead of failing on an empty cipher.
TEST_F(CredentialsTest, TheEmptyRecordHoldsNothing) {
    Credentials c;
    EXPECT_FALSE(c.IsLogged());
    EXPECT_FALSE(c.IsDemo());
    EXPECT_EQ(c.GetUser(), "");
    EXPECT_EQ(c.GetId(), "");
    EXPECT_EQ(c.GetSession(), "");
    EXPECT_EQ(c.GetPasshash(), "");
}

TEST_F(CredentialsTest, ValuesAreHeldEncryptedUnderTheDefaultKey) {
    Credentials c("42", "s3ss10n", "maria", "pw");
    EXPECT_TRUE(c.IsLogged());
    EXPECT_FALSE(c.IsDemo());
    EXPECT_EQ(c.GetId(), "42");
    EXPECT_EQ(c.GetSession(), "s3ss10n");
    EXPECT_EQ(c.GetUser(), "maria");
    EXPECT_EQ(c.GetPasshash(), KES::ENC_lib::Md5Sum("pw"));
    // Comparing two ciphers works because the same text under the same key gives the same bytes. A
    // random start value would break this check.
    EXPECT_EQ(c.user_encrypted, KES::ENC_lib::encriptar(std::string_view("maria")));
    // The seven characters are padded to one AES block of 16 bytes.
    EXPECT_EQ(c.session_encrypted.size(), 16u);
}

// The match is exact in upper and lower case. "freeuser" is stored as "demo", and for both demo
// names the typed password is dropped, so the digest is that of an empty one. "Demo" is an
// ordinary user and keeps both.
TEST_F(CredentialsTest, DemoNames) {
    struct Case {
        const char* user;
        bool demo;
        const char* heldUser;
    };
    const Case cases[] = {{"demo", true, "demo"},
                          {"freeuser", true, "demo"},
                          {"Demo", false, "Demo"},
                          {"FreeUser", false, "FreeUser"}};
    for (const auto& c : cases) {
        Credentials creds("5", "0", c.user, "typed");
        EXPECT_EQ(creds.IsDemo(), c.demo) << c.user;
        EXPECT_EQ(creds.GetUser(), c.heldUser);
        EXPECT_EQ(creds.GetPasshash(), KES::ENC_lib::Md5Sum(c.demo ? "" : "typed")) << c.user;
    }
}

// With the default key removed, the getters must still return what was given. The stored user must
// not be empty, and the name must not reach the log.
TEST_F(CredentialsTest, WithoutTheDefaultKeyTheValuesAreStillKept) {
    atlas::test::removeTestSecrets();
    platform::LogCapture log;
    Credentials c("7", "sid", "ana", "");
    EXPECT_EQ(c.GetId(), "7");
    EXPECT_EQ(c.GetSession(), "sid");
    EXPECT_EQ(c.GetUser(), "ana");
    EXPECT_FALSE(c.user_encrypted.empty());
    EXPECT_FALSE(log.contains("ana"));
}

} // namespace
