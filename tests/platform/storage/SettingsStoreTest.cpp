/*
 * Checks a typed key-value store backed by an SQLite file in a temporary folder. Values are
 * visible in memory as soon as they are set and reach the file on save or when the store closes;
 * the tests show this by opening a second store on the same path. Further tests cover reads of
 * another type than the one stored, deletions mixed with new values, and keys full of SQL
 * characters. The rest deal with files that cannot be opened or are damaged, and with the shared
 * instance that follows the data folder.
 */
#include "platform/storage/SettingsStore.h"
#include "platform/base/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "support/platform/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>

using platform::LogCapture;
using platform::LogLevel;
using platform::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    // Each call builds a separate store on the same path, so what it sees of earlier values has
    // come through the file.
    std::unique_ptr<SettingsStore> open() {
        return std::make_unique<SettingsStore>(folder.file("settings.sqlite"));
    }
    atlas::test::TempDataFolder folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenAfterSave) {
    const std::string large(1 << 20, 'B');
    {
        auto store = open();
        store->setInt("LOGINCOUNT", 42);
        store->setFloat("GUIScale", 0.1f);
        store->setString("LastState_XML", large);
        EXPECT_EQ(store->getInt("LOGINCOUNT"), 42); // visible before any save
        ASSERT_TRUE(store->save());
    }
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("LOGINCOUNT"), 42);
    // The comparison is exact on purpose: 0.1f has no exact binary form, so rounding on the way
    // through the file would show here.
    EXPECT_EQ(store->getFloat("GUIScale"), 0.1f);
    EXPECT_EQ(store->getString("LastState_XML"), large);
}

TEST_F(SettingsStoreTest, ClosingWritesWhatIsStillPending) {
    // The temporary store is destroyed at the end of this statement, so its destructor is what
    // writes the value; save is not called.
    open()->setString("TOS_accepted", "ON");
    EXPECT_EQ(open()->getString("TOS_accepted"), "ON");
}

// One row stores a value under "k" and lists what each getter must then return. An int also reads
// as a float, 7 as 7.0, but a float does not read as an int. Text is not parsed, so "12" gives the
// default for both numbers, and empty text counts as a stored value.
struct TypedRead {
    const char* name;
    void (*store)(SettingsStore&);
    int asInt;
    float asFloat;
    const char* asString;
};

// Defaults used below: int -1, float -2.5, text "default".
const TypedRead kTypedReads[] = {
    {"IntAsEverything", [](SettingsStore& s) { s.setInt("k", 7); }, 7, 7.0f, "default"},
    {"FloatAsEverything", [](SettingsStore& s) { s.setFloat("k", 1.5f); }, -1, 1.5f, "default"},
    {"NumericTextAsEverything", [](SettingsStore& s) { s.setString("k", "12"); }, -1, -2.5f, "12"},
    {"EmptyTextAsEverything", [](SettingsStore& s) { s.setString("k", ""); }, -1, -2.5f, ""},
};

class SettingsTypedReadTest : public SettingsStoreTest, public ::testing::WithParamInterface<TypedRead> {};

TEST_P(SettingsTypedReadTest, ReadsFollowTheStoredTypeBeforeAndAfterAReopen) {
    const TypedRead& c = GetParam();
    auto store = open();
    c.store(*store);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
        EXPECT_TRUE(store->hasKey("k"));
        EXPECT_EQ(store->getInt("k", -1), c.asInt);
        EXPECT_EQ(store->getFloat("k", -2.5f), c.asFloat);
        EXPECT_EQ(store->getString("k", "default"), c.asString);
        // The save must come before the reassignment: open() builds the new store while the old
        // one still exists, so a write left to the old destructor would come too late for it.
        ASSERT_TRUE(store->save());
        store = open();
    }
}

// The row names become test names, which is why they consist of letters only.
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsTypedReadTest, ::testing::ValuesIn(kTypedReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefaults) {
    auto store = open();
    EXPECT_FALSE(store->hasKey("nothing"));
    EXPECT_EQ(store->getInt("nothing", 3), 3);
    EXPECT_EQ(store->getFloat("nothing", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("nothing", "x"), "x");
}

TEST_F(SettingsStoreTest, DeleteAllThenNewValuesKeepsOnlyTheNewOnes) {
    {
        auto store = open();
        store->setInt("a", 1);
        store->setString("b", "2");
        ASSERT_TRUE(store->save());
        // Both old values are already in the file by now, so the next save has to remove them
        // there and add "c" as well.
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("a"));
        store->setInt("c", 3);
        ASSERT_TRUE(store->save());
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("c"), 3);
}

TEST_F(SettingsStoreTest, DeleteKeyPersistsAndASetAfterItWins) {
    {
        auto store = open();
        store->setString("LOG_tempUser", "someone");
        store->setString("LOG_tempPass", "old");
        ASSERT_TRUE(store->save());
        store->deleteKey("LOG_tempPass");
        store->deleteKey("LOG_tempUser");
        // This key is deleted and set again before one save, so the later operation has to win.
        // "LOG_tempPass" is only deleted and must be gone after the reopen.
        store->setString("LOG_tempUser", "other");
        // Deleting a key that does not exist is no error, and the save after it still succeeds.
        store->deleteKey("never-there");
        ASSERT_TRUE(store->save());
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("LOG_tempPass"));
    EXPECT_EQ(store->getString("LOG_tempUser"), "other");
}

TEST_F(SettingsStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
    // The keys hold quotes, a complete SQL statement, the wildcards of LIKE and GLOB, UTF-8 bytes
    // and a newline. Each value repeats its key, so a mix-up between two entries would show.
    const std::vector<std::string> keys = {
        "it's",   "\"quoted\"",    "x'); DROP TABLE settings;--", "a\" OR \"1\"=\"1",
        "%_*?[]", "ITEM#ab12_xml", "caf\xC3\xA9 \xE2\x9C\x93",    "semi;colon\nnewline",
    };
    {
        auto store = open();
        for (const auto& key : keys)
            store->setString(key, "v:" + key);
        ASSERT_TRUE(store->save());
    }
    auto store = open();
    for (const auto& key : keys)
        EXPECT_EQ(store->getString(key), "v:" + key) << key;
    // "it" is what would remain of "it's" if the key were cut off at its quote.
    EXPECT_FALSE(store->hasKey("it"));
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeOpenedWorksInMemory) {
    // A plain file takes the place of the parent folder, so opening the database below it fails
    // whatever rights the test runs with.
    ASSERT_TRUE(
        platform::Files::writeWhole(folder.file("blocker"), std::string_view("a file, not a folder")));
    LogCapture log;
    SettingsStore store(folder.file("blocker/settings.sqlite"));
    EXPECT_EQ(log.count(LogLevel::Error, "kept in memory"), 1);
    EXPECT_FALSE(store.persistent());
    store.setInt("Quality", 2);
    EXPECT_EQ(store.getInt("Quality"), 2);
    // Values can be set and read as usual, but save reports false because there is no file to
    // write to.
    EXPECT_FALSE(store.save());
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    // The content is not an SQLite database, so the store has to move it aside and start over
    // under the original name.
    const std::string garbage(4096, 'G');
    ASSERT_TRUE(platform::Files::writeWhole(folder.file("settings.sqlite"), std::string_view(garbage)));
    LogCapture log;
    {
        auto store = open();
        EXPECT_EQ(log.count(LogLevel::Error, "damaged"), 1);
        EXPECT_TRUE(store->persistent());
        store->setInt("BGColor", 5);
        ASSERT_TRUE(store->save());
    }
    // The old content must be kept byte for byte, so that it could still be examined later.
    EXPECT_EQ(platform::Files::readText(folder.file("settings.sqlite.corrupt")), garbage);
    EXPECT_EQ(open()->getInt("BGColor"), 5);
}

TEST_F(SettingsStoreTest, TheRunsStoreLivesInTheDataFolderAndReopens) {
    SettingsStore::instance().setString("CustomLang", "Spanish");
    SettingsStore::resetInstance();
    EXPECT_TRUE(platform::Files::isFile("settings.sqlite"));
    EXPECT_EQ(SettingsStore::instance().getString("CustomLang"), "Spanish");
    {
        // While this second folder exists the shared store works on a file of its own there. Once
        // the scope ends, the first folder and its values are back.
        atlas::test::TempDataFolder other;
        EXPECT_FALSE(SettingsStore::instance().hasKey("CustomLang"));
    }
    EXPECT_EQ(SettingsStore::instance().getString("CustomLang"), "Spanish");
}

} // namespace
