// MD5 shapes and unique ids. The digests are known answers computed outside this code.
#include "core/EncDigest.h"
#include "core/EncUniqueName.h"
#include "platform/base/LocalClock.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::ENC_lib;

// Md0Sum is plain MD5 as lowercase hex, so empty text gives the standard digest of no bytes.
// Md5Sum gives another answer for the same input because it repeats the hash, as the next test
// works out.
TEST(EncDigest, KnownAnswers) {
    EXPECT_EQ(Md0Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Sum(""), "1f16a6c017f12c1539c4947e234de78a");
    EXPECT_EQ(Md5Sum("The quick brown fox"), "7f6f35310e8e03794889686d37df28fc");
    EXPECT_EQ(Md5Sum("\xC3\xB1"
                     "and\xC3\xBA"),
              "b65ff43103c9fd07c457667a168decff"); // "ñandú"
}

TEST(EncDigest, TenRoundsHashTheHexTextOfTheRoundBefore) {
    std::string t = "abc";
    // Each round feeds the 32 hex characters of the last digest back in, not its 16 raw bytes.
    // Hashing the raw bytes would give a different final digest.
    for (int i = 0; i < 10; ++i)
        t = Md0Sum(t);
    EXPECT_EQ(Md5Sum("abc"), t);
}

TEST(EncDigest, RawBytesMatchTheHexForm) {
    Bytes raw = Md0Sum_Bytes("abc");
    ASSERT_EQ(raw.size(), 16u);
    EXPECT_EQ(ToLowerHex(raw.data(), raw.size()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md0Sum_FromBytes(Bytes{'a', 'b', 'c'}), raw);
}

TEST(EncUniqueName, PrefixTicksAndARisingCounter) {
    const int64_t ticks = 638000000000000000;
    // With the clock held still, both names share one head and only the counter can tell them
    // apart. It is released before the first ASSERT, which could otherwise leave the test with the
    // clock still fixed.
    platform::LocalClock::setFake(ticks);
    std::string a = Generate_Unique_Name("DP#");
    std::string b = Generate_Unique_Name("DP#");
    platform::LocalClock::setFake(std::nullopt);

    const std::string head = "DP#" + std::to_string(ticks);
    ASSERT_EQ(a.rfind(head, 0), 0u);
    ASSERT_EQ(b.rfind(head, 0), 0u);
    long long counterA = std::stoll(a.substr(head.size()));
    long long counterB = std::stoll(b.substr(head.size()));
    EXPECT_GE(counterA, 1);
    EXPECT_EQ(counterB, counterA + 1);
}

} // namespace
