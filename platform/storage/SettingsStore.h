#pragma once
// Typed key-value settings on one SQLite file. Every value is held in memory: a set is visible
// at once, save() writes the changes since the last save in one transaction, and closing the
// store saves what is still pending. A store that cannot be opened logs an error and keeps its
// values in memory only. Typed reads: an int read as a float converts; every other read of a
// key stored with another type gives the caller's default.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

class SettingsStore {
  public:
    using Value = std::variant<int, float, std::string>;

    // Opens (creating) the file; an empty path gives a store in memory only. A file that is not
    // a settings database is moved aside to "<file>.corrupt" and a fresh one is started.
    explicit SettingsStore(std::string filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store of the run, "settings.sqlite" in the data folder, opened on first use.
    static SettingsStore& instance();
    // Saves and closes the store of the run; the next instance() opens it again.
    static void resetInstance();

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Nothing happens for a key that is not there.
    void deleteKey(std::string_view key);
    void deleteAll();
    // Every key held, in sorted order.
    std::vector<std::string> keys() const;

    // Writes the pending changes through to disk. False (logged) when they could not be
    // written; they stay pending for the next save. False without a log for a memory store.
    bool save();
    // True when the values reach a file (the file opened).
    bool persistent() const { return db_ != nullptr; }

  private:
    void open();
    bool prepareSchema();
    void set(std::string_view key, Value value);
    bool writePending();
    const Value* find(std::string_view key) const;

    std::string filePath_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;
    std::set<std::string, std::less<>> deleted_;
    bool clearedAll_ = false;
};

} // namespace platform
