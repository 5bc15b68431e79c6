/*
 * Checks a store that keeps values encrypted in one file, with its key in a second file, both
 * inside a given folder. Most tests write through one store object and read through a new one, so
 * that the value has to come from disk. A random secret made for each test is then searched for in
 * files and logs to show that it does not leak. A parameterised suite damages one of the two files
 * between writing and reading, and expects an empty store that can be used again.
 */
#include "platform/storage/ProtectedStore.h"
#include "platform/base/LogCapture.h"
#include "platform/storage/Files.h"
#include "platform/storage/SealedBox.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/TempDataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::Bytes;
using platform::Files;
using platform::LogCapture;
using platform::LogLevel;
using platform::ProtectedStore;

namespace {

// A session id made at run time, so that no secret is a literal and a search cannot hit by chance.
std::string freshSecret() {
    auto key = platform::SealedBox::makeKey();
    std::string hex = "sid-";
    // Each key byte gives one hex digit from its low four bits, so 0xA7 adds '7'. That keeps the
    // secret plain text that can be searched for.
    for (unsigned char c : key.value())
        hex += "0123456789abcdef"[c & 0xf];
    return hex;
}

// A file that cannot be read counts as not holding the text, so a caller has to make sure by other
// means that the file exists.
bool fileHolds(const std::string& path, const std::string& needle) {
    auto text = Files::readText(path);
    return text && text->find(needle) != std::string::npos;
}

// Keeps only the permission bits. The struct starts zeroed, so if stat fails the result is 0 and a
// comparison with 0600 fails too.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

class ProtectedStoreTest : public ::testing::Test {
  protected:
    std::string dataFile() const { return folder.file(ProtectedStore::kFileName); }
    std::string keyFile() const { return folder.file(ProtectedStore::kKeyFileName); }
    atlas::test::TempDataFolder folder;
    const std::string secret = freshSecret();
};

TEST_F(ProtectedStoreTest, ValuesSurviveANewStoreOnTheSameFolder) {
    {
        ProtectedStore store(folder.path());
        EXPECT_FALSE(store.has("LOG_tempSID"));
        ASSERT_TRUE(store.setString("LOG_tempSID", secret));
        EXPECT_EQ(store.getString("LOG_tempSID"), secret);
    }
    ProtectedStore again(folder.path());
    EXPECT_TRUE(again.has("LOG_tempSID"));
    EXPECT_EQ(again.getString("LOG_tempSID"), secret);
    ASSERT_TRUE(again.deleteKey("LOG_tempSID"));
    // A third store is opened to show that the deletion reached the file and not just the memory
    // of the second one.
    EXPECT_FALSE(ProtectedStore(folder.path()).has("LOG_tempSID"));
}

TEST_F(ProtectedStoreTest, BothFilesAreForTheOwnerOnly) {
    ProtectedStore store(folder.path());
    ASSERT_TRUE(store.setString("LOG_tempSID", secret));
    EXPECT_EQ(modeOf(dataFile()), 0600u);
    EXPECT_EQ(modeOf(keyFile()), 0600u);
}

TEST_F(ProtectedStoreTest, TheSecretIsNowhereInTheClear) {
    LogCapture log;
    // An ordinary setting is saved as well, so that a settings file exists to be searched for the
    // secret further down.
    platform::SettingsStore::instance().setString("LOG_tempUser", "someone");
    ProtectedStore::instance().setString("LOG_tempSID", secret);
    platform::SettingsStore::instance().save();
    const Bytes first = Files::readAll(dataFile()).value();
    // The same key and value are written again, so any difference between the two files comes from
    // the encryption and not from the content.
    ProtectedStore::instance().setString("LOG_tempSID", secret);
    EXPECT_NE(Files::readAll(dataFile()).value(), first) << "each write takes a fresh nonce";
    // Drops the current instance, so the next one has to decrypt the value from the file.
    ProtectedStore::resetInstance();
    EXPECT_EQ(ProtectedStore::instance().getString("LOG_tempSID"), secret);

    // Without this check the search of the settings file below would also succeed when there is no
    // such file.
    ASSERT_TRUE(Files::isFile(folder.file("settings.sqlite")));
    EXPECT_FALSE(fileHolds(dataFile(), secret));
    EXPECT_FALSE(fileHolds(dataFile(), "LOG_tempSID"));
    EXPECT_FALSE(fileHolds(keyFile(), secret));
    EXPECT_FALSE(fileHolds(folder.file("settings.sqlite"), secret));
    EXPECT_FALSE(platform::SettingsStore::instance().hasKey("LOG_tempSID"));
    EXPECT_FALSE(log.contains(secret));
}

struct Damage {
    const char* name;
    std::function<void(const std::string& dataFile, const std::string& keyFile)> apply;
};

// fromEnd counts back from the end and must lie between 1 and the file size: 1 is the last byte,
// the size itself is the first. Flipping a single bit leaves the length unchanged.
void flipByte(const std::string& path, std::int64_t fromEnd) {
    Bytes bytes = Files::readAll(path).value();
    bytes[bytes.size() - static_cast<std::size_t>(fromEnd)] ^= 0x01;
    ASSERT_TRUE(Files::writeWhole(path, bytes));
}

// Each entry harms either the data file or the key file and leaves the other one as it was. The
// new contents for the key file are written with mode 0600, so that the permissions stay narrow
// and only the content is at fault.
const Damage kDamages[] = {
    {"MagicFlipped",
     [](const std::string& d, const std::string&) {
         // Passing the full length as the distance from the end gives index 0, the first byte of
         // the file.
         flipByte(d, static_cast<std::int64_t>(Files::length(d).value()));
     }},
    {"CiphertextFlipped", [](const std::string& d, const std::string&) { flipByte(d, 20); }},
    {"TagFlipped", [](const std::string& d, const std::string&) { flipByte(d, 1); }},
    {"Truncated", [](const std::string& d,
                     const std::string&) { ASSERT_TRUE(Files::writeWhole(d, std::string_view("APS1"))); }},
    {"Emptied",
     [](const std::string& d, const std::string&) { ASSERT_TRUE(Files::writeWhole(d, std::string_view())); }},
    {"KeyReplaced",
     [](const std::string&, const std::string& k) {
         ASSERT_TRUE(Files::writeWhole(k, platform::SealedBox::makeKey().value(), 0600));
     }},
    {"KeyShortened",
     [](const std::string&, const std::string& k) {
         ASSERT_TRUE(Files::writeWhole(k, std::string_view("short"), 0600));
     }},
    {"KeyRemoved", [](const std::string&, const std::string& k) { ASSERT_TRUE(Files::remove(k)); }},
};

class ProtectedStoreDamageTest : public ProtectedStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ProtectedStoreDamageTest, ADamagedStoreReadsAsEmptyAndCanBeWrittenAgain) {
    // The writing store is a temporary and is gone before the damage is done, so nothing of it
    // remains in memory for the reader.
    ASSERT_TRUE(ProtectedStore(folder.path()).setString("LOG_tempSID", secret));
    GetParam().apply(dataFile(), keyFile());
    LogCapture log;
    ProtectedStore store(folder.path());
    EXPECT_FALSE(store.has("LOG_tempSID"));
    EXPECT_EQ(store.getString("LOG_tempSID", "none"), "none");
    // One warning covers the load as a whole, although two reads came before this check.
    EXPECT_EQ(log.count(LogLevel::Warning, "counts as empty"), 1);
    EXPECT_FALSE(log.contains(secret));

    ASSERT_TRUE(store.setString("LOG_tempSID", "next"));
    // Reading through another new store shows that the data file and the key file fit together
    // again after the write.
    EXPECT_EQ(ProtectedStore(folder.path()).getString("LOG_tempSID"), "next");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProtectedStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectedStoreTest, AFileOthersCouldReadIsNarrowedToTheOwner) {
    ASSERT_TRUE(ProtectedStore(folder.path()).setString("LOG_tempSID", secret));
    // Mode 0644 lets group and others read the file. Opening the store must still return the
    // value, and put the mode back to 0600 with a warning.
    ASSERT_EQ(::chmod(dataFile().c_str(), 0644), 0);
    LogCapture log;
    EXPECT_EQ(ProtectedStore(folder.path()).getString("LOG_tempSID"), secret);
    EXPECT_EQ(modeOf(dataFile()), 0600u);
    EXPECT_EQ(log.count(LogLevel::Warning, "narrowed"), 1);
}

} // namespace
