// Run settings: the file, the environment over it, test values over both.
#include "platform/base/RunConfig.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {
using platform::RunConfig;

// The settings are static and shared by the whole process, so each test clears them before and
// after, and takes its environment variable and file away with it.
class RunConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunConfig::clear();
        // One file per process and test: ctest runs the tests of this program side by side.
        path_ = std::filesystem::temp_directory_path() /
                ("atlas-runconfig-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".conf");
    }
    void TearDown() override {
        RunConfig::clear();
        unsetenv("ATLAS_RC_TEST_ENV");
        // Removing a file that was never written is no error, which the tests that do not call
        // write() rely on.
        std::filesystem::remove(path_);
    }
    // Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before loadFile opens it.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::filesystem::path path_;
};

TEST_F(RunConfigTest, ReadsKeyValueLinesWithCommentsAndQuotes) {
    write("# shared keys\n"
          "rc_test_plain = value one\r\n"
          "\n"
          "rc_test_quoted=\" edge spaces \"\n"
          "rc_test_hash = a#b=c\n"
          "not a setting line\n"
          "rc_test_empty =\n");
    // The capture has to exist before loadFile runs, or the warning checked below would be missed.
    platform::LogCapture log;
    ASSERT_TRUE(RunConfig::loadFile(path_.string()));
    EXPECT_EQ(RunConfig::get("rc_test_plain"), "value one");
    EXPECT_EQ(RunConfig::get("rc_test_quoted"), " edge spaces ");
    EXPECT_EQ(RunConfig::get("rc_test_hash"), "a#b=c");
    EXPECT_EQ(RunConfig::get("rc_test_empty"), std::nullopt);
    EXPECT_EQ(RunConfig::get("rc_test_absent"), std::nullopt);
    // Comment and blank lines count too: the malformed line is the sixth one written. It is
    // reported by number and does not make the load fail.
    ASSERT_EQ(log.count(platform::LogLevel::Warning, "line 6"), 1);
    EXPECT_FALSE(log.contains("not a setting line")) << "a line may hold a secret";
}

TEST_F(RunConfigTest, EnvironmentOverridesTheFileAndTestValuesOverrideBoth) {
    write("rc_test_env = from file\n");
    ASSERT_TRUE(RunConfig::loadFile(path_.string()));
    // A dot and an underscore give the same variable name, so the variable set below also answers
    // for "rc_test_env".
    EXPECT_EQ(RunConfig::environmentName("rc_test.env"), "ATLAS_RC_TEST_ENV");
    setenv("ATLAS_RC_TEST_ENV", "from environment", 1);
    EXPECT_EQ(RunConfig::get("rc_test_env"), "from environment");
    RunConfig::set("rc_test_env", std::string("from test"));
    EXPECT_EQ(RunConfig::get("rc_test_env"), "from test");
    RunConfig::set("rc_test_env", std::string());
    EXPECT_EQ(RunConfig::get("rc_test_env"), std::nullopt) << "an empty test value hides the others";
    // nullopt takes the test value away, unlike the empty string above, so the environment shows
    // through again.
    RunConfig::set("rc_test_env", std::nullopt);
    EXPECT_EQ(RunConfig::get("rc_test_env"), "from environment");
}

TEST_F(RunConfigTest, AnUnreadableFileFailsAndTheArgumentsNameTheFile) {
    platform::LogCapture log;
    EXPECT_FALSE(RunConfig::loadFile("/nonexistent/atlas.conf"));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "/nonexistent/atlas.conf"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "No such file or directory"), 1);
    const char* args[] = {"atlas", "--headless", "--config", "run.conf"};
    EXPECT_EQ(RunConfig::configPathFromArgs(4, args), "run.conf");
    // With a count of 3 the arguments end at "--config"; the missing value gives no path, and
    // args[3] must not be read.
    EXPECT_EQ(RunConfig::configPathFromArgs(3, args), std::nullopt);
}

TEST_F(RunConfigTest, AFolderIsNotARunConfiguration) {
    platform::LogCapture log;
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(RunConfig::loadFile(folder.string()));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "not a regular file"), 1);
    // The refusal is logged once: no second line may follow from a later step.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
