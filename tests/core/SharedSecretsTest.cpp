// The keys shared with the server scripts come from the run's settings; a missing or malformed
// one is reported once, by name, and never shown.
#include "core/SharedSecrets.h"
#include "core/GV_packs_ENLACER.h"
#include "platform/base/LogCapture.h"
#include "platform/base/RunConfig.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

namespace {
using namespace KES;
using ENLACER_lib::RequestType;

class SharedSecretsTest : public ::testing::Test {
  protected:
    void SetUp() override { atlas::test::installTestSecrets(); }
    // The settings are shared by the whole process. Installing the test values again keeps the
    // changes made in one test away from the suites that run after it.
    void TearDown() override { atlas::test::installTestSecrets(); }
};

TEST_F(SharedSecretsTest, ReadsTheInstalledValues) {
    const auto& v = atlas::test::testSecrets();
    EXPECT_EQ(SharedSecrets::FieldKey(), v.fieldKey);
    EXPECT_EQ(SharedSecrets::DefaultKey(), v.defaultKey);
    EXPECT_EQ(SharedSecrets::DefaultIV(), v.defaultIV);
    EXPECT_EQ(SharedSecrets::CacheableRequestKey(), v.cacheableKey);
    EXPECT_EQ(SharedSecrets::MainServer(), v.mainServer);
    EXPECT_TRUE(SharedSecrets::ReadyFor(RequestType::GET_CACHEABLE));
}

TEST_F(SharedSecretsTest, AMissingKeyIsReportedOnceByNameAndBlocksSending) {
    platform::RunConfig::set(SharedSecrets::kFieldKey, std::string());
    // Reload makes the changed setting take effect. The log capture starts after it, so the line
    // counted below comes from the queries and not from the loading.
    SharedSecrets::Reload();
    platform::LogCapture log;
    EXPECT_FALSE(SharedSecrets::ReadyFor(RequestType::POST));
    EXPECT_FALSE(SharedSecrets::ReadyFor(RequestType::GET));
    EXPECT_FALSE(SharedSecrets::FieldKey().has_value());
    ASSERT_EQ(log.count(platform::LogLevel::Error, "field_protection_key"), 1);
    EXPECT_TRUE(log.contains("ATLAS_FIELD_PROTECTION_KEY"));
    // Three queries met the same missing key, yet the log holds a single line, which names both
    // the setting and its environment variable.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SharedSecretsTest, MalformedValuesAreRefusedWithoutShowingThem) {
    struct Case {
        const char* setting;
        const char* value;
    };
    // Each case breaks one setting. The default key is one character short of 16 and the default
    // IV one over, so both sides of the length are covered. The server address is refused for its
    // scheme.
    const Case cases[] = {
        {SharedSecrets::kFieldKey, "tooShortFieldKey"},
        {SharedSecrets::kFieldKey, "TstFieldKey0123456789abcdefGHIJ!"},
        {SharedSecrets::kDefaultKey, "fifteen chars!!"},
        {SharedSecrets::kDefaultIV, "seventeen chars!!"},
        {SharedSecrets::kCacheableKey, "TESTCACHEKEY000="},
        {SharedSecrets::kMainServer, "ftp://server"},
    };
    for (const auto& c : cases) {
        // Starts each case from good values; otherwise the bad setting of an earlier case would
        // still block sending and hide a fault in this one.
        atlas::test::installTestSecrets();
        platform::RunConfig::set(c.setting, std::string(c.value));
        SharedSecrets::Reload();
        platform::LogCapture log;
        // Either half may be the one that fails: a bad key stops ReadyFor, while a bad address
        // leaves MainServer without a value. GET_CACHEABLE is used because it also needs the
        // cacheable key.
        EXPECT_FALSE(SharedSecrets::ReadyFor(RequestType::GET_CACHEABLE) && SharedSecrets::MainServer())
            << c.value;
        // The closing quote is part of the searched text, so the setting's name must be complete
        // and followed by its environment variable.
        EXPECT_EQ(log.count(platform::LogLevel::Error, std::string(c.setting) + "' (environment"), 1)
            << c.value;
        EXPECT_FALSE(log.contains(c.value));
    }
}

TEST_F(SharedSecretsTest, OnlyCacheableRequestsNeedTheFixedKey) {
    platform::RunConfig::set(SharedSecrets::kCacheableKey, std::string());
    SharedSecrets::Reload();
    platform::LogCapture log;
    // An ordinary GET does not use the cacheable key, so its absence must block cacheable requests
    // alone.
    EXPECT_TRUE(SharedSecrets::ReadyFor(RequestType::GET));
    EXPECT_FALSE(SharedSecrets::ReadyFor(RequestType::GET_CACHEABLE));
}

TEST_F(SharedSecretsTest, TheServerAddressLosesItsTrailingSlash) {
    platform::RunConfig::set(SharedSecrets::kMainServer, std::string("https://main.example.test/"));
    SharedSecrets::Reload();
    EXPECT_EQ(SharedSecrets::MainServer(), "https://main.example.test");
}

TEST_F(SharedSecretsTest, TheNetworkPackTakesTheCheckedServerAddress) {
    // Two trailing slashes are both removed. An address with another scheme, or with none, gives
    // an empty string where a caller of the pack might expect the raw setting.
    const std::pair<const char*, const char*> cases[] = {
        {"https://main.example.test/", "https://main.example.test"},
        {"http://10.0.0.1:8080//", "http://10.0.0.1:8080"},
        {"ftp://main.example.test", ""},
        {"main.example.test", ""}};
    for (const auto& [setting, expected] : cases) {
        platform::RunConfig::set(SharedSecrets::kMainServer, std::string(setting));
        SharedSecrets::Reload();
        // The pack is constructed after Reload for each case, so it cannot hold the address of the
        // case before.
        EXPECT_EQ(GV_packs::ENLACER().Mainserver(), expected) << setting;
    }
}

} // namespace
