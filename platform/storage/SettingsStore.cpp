/*
 * Keeps settings in a map that is filled from an SQLite table when the store is built. Getters
 * read only the map; setters change it and note what differs in changed_, deleted_ and
 * clearedAll_. save, or the destructor, writes those notes in one transaction. A key in changed_
 * is in values_ and not in deleted_, and writePending depends on that. When the database cannot be
 * opened, db_ stays null and the store works in memory only.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>

namespace platform {
namespace {

// Equal values; floats bit for bit, so that a -0 or a NaN written is kept as written.
bool Same(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    // The type counts as part of the value: int 1 and float 1.0 differ, so setting one over the
    // other is a change.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Corrupt makes open set the file aside and start anew; Failed leaves the file where it is.
enum class OpenResult { Ok, Corrupt, Failed };

// One prepared statement; finalised when it goes.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // Finalising a null statement does nothing, so this also holds after a failed prepare.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    bool bindText(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
        return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool isCorruption(int code) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool bindValue(Statement& st, int index, const SettingsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(st.get(), index, *i) == SQLITE_OK;
    // A finite float widens to double exactly, so the cast back in columnValue gives the same
    // float.
    if (const float* f = std::get_if<float>(&value))
        return sqlite3_bind_double(st.get(), index, *f) == SQLITE_OK;
    return st.bindText(index, std::get<std::string>(value));
}

// The stored value of the current row, or nullopt for a type this store never writes.
// Built in place: moving a temporary variant trips a false uninitialised warning in GCC 12.
std::optional<SettingsStore::Value> columnValue(sqlite3_stmt* stmt, int column) {
    using Value = SettingsStore::Value;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        // A number such as 3000000000 does not fit a 32-bit int; it is refused, not cut down to
        // another value.
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return std::optional<Value>(std::in_place, std::in_place_type<int>, static_cast<int>(v));
    }
    case SQLITE_FLOAT:
        return std::optional<Value>(std::in_place, std::in_place_type<float>,
                                    static_cast<float>(sqlite3_column_double(stmt, column)));
    case SQLITE_TEXT: {
        // The text is fetched before its size, as SQLite advises, because fetching may convert the
        // column. Using the size keeps any NUL bytes inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
        return std::optional<Value>(std::in_place, std::in_place_type<std::string>, text ? text : "",
                                    text ? size : 0);
    }
    default:
        return std::nullopt;
    }
}

std::unique_ptr<SettingsStore>& runStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {
    open();
}

SettingsStore::~SettingsStore() {
    // Unsaved changes are written here as a last chance; a failure is only logged, and those
    // changes are lost with the object.
    if (db_ && (clearedAll_ || !changed_.empty() || !deleted_.empty())) save();
    sqlite3_close(db_);
}

SettingsStore& SettingsStore::instance() {
    auto& store = runStore();
    if (!store) store = std::make_unique<SettingsStore>(DataFolder::path() + "/settings.sqlite");
    return *store;
}

void SettingsStore::resetInstance() {
    // Destroying the store also saves its pending changes. References from instance() end here.
    runStore().reset();
}

void SettingsStore::open() {
    // An empty path gives a store that lives in memory only.
    if (filePath_.empty()) return;
    std::error_code ec;
    // The error is not checked here: if the folder is missing, opening the database fails and is
    // handled below.
    std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), ec);
    auto attempt = [this]() -> OpenResult {
        // SQLite may hand back a handle even when opening fails, so db_ still has to be closed in
        // that case.
        if (sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            return OpenResult::Failed;
        sqlite3_extended_result_codes(db_, 1);
        // Waits up to 2000 ms for another connection's lock before giving up.
        sqlite3_busy_timeout(db_, 2000);
        // SQLite reads the file lazily, so damage tends to show only here, when the table is first
        // used.
        if (!prepareSchema())
            return isCorruption(sqlite3_errcode(db_)) ? OpenResult::Corrupt : OpenResult::Failed;
        return OpenResult::Ok;
    };
    auto closeDb = [this] {
        sqlite3_close(db_);
        db_ = nullptr;
        // Rows read before the damage was met are dropped, so they do not mix with those of the
        // new store.
        values_.clear();
    };
    OpenResult result = attempt();
    if (result == OpenResult::Corrupt) {
        closeDb();
        Log::error("Settings: " + filePath_ +
                   " is damaged; it is kept as .corrupt and a new store is started");
        // The database is closed before its file is moved. An older .corrupt file is replaced. If
        // the rename fails, the second attempt meets the same file, and there is no third.
        std::filesystem::rename(filePath_, filePath_ + ".corrupt", ec);
        result = attempt();
    }
    if (result != OpenResult::Ok) {
        Log::error("Settings: cannot open " + filePath_ + " (" +
                   (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                   "); settings are kept in memory for this run");
        // Runs after the message is built, since sqlite3_errmsg needs the handle. The null db_ it
        // leaves tells save and the destructor that there is nowhere to write.
        closeDb();
    }
}

bool SettingsStore::prepareSchema() {
    // The value column has no declared type, so SQLite keeps each value in the class it was bound
    // with. columnValue relies on this to tell int, float and text apart.
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
        return false;
    Statement st(db_, "SELECT key, value FROM settings");
    if (!st.ok()) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(st.get(), 0)));
        if (auto value = columnValue(st.get(), 1)) {
            values_.insert_or_assign(std::move(name), std::move(*value));
        } else {
            // Only the map goes without this key; the row stays in the table.
            Log::warning("Settings: key " + name + " holds a value of no known type; ignored");
        }
    }
    // Any code other than SQLITE_DONE means the rows were not all read, so the load counts as
    // failed.
    return rc == SQLITE_DONE;
}

bool SettingsStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

// A stored float or string is not converted; the default is returned instead.
int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const float* f = std::get_if<float>(v)) return *f;
    // An int is accepted as a float, so a stored 3 reads as 3.0.
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

void SettingsStore::setInt(std::string_view key, int value) {
    set(key, value);
}
void SettingsStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void SettingsStore::set(std::string_view key, Value value) {
    // The value it already holds: nothing to write, so the next save stays a no-op.
    if (auto it = values_.find(key); it != values_.end() && Same(it->second, value)) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    // A key deleted and then set again needs only the upsert, which replaces any old row.
    if (auto it = deleted_.find(key); it != deleted_.end()) deleted_.erase(it);
    changed_.emplace(key);
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // An unknown key is not noted, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    // The key has no value any more, and writePending would look one up for each key in changed_.
    if (auto c = changed_.find(key); c != changed_.end()) changed_.erase(c);
    deleted_.emplace(key);
}

void SettingsStore::deleteAll() {
    values_.clear();
    changed_.clear();
    deleted_.clear();
    // One flag stands for all former rows, so the notes on single keys can go. Values set later
    // are noted as usual and written after the table is emptied.
    clearedAll_ = true;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.push_back(key);
    return out;
}

bool SettingsStore::save() {
    // Without a database this is false even when nothing is pending.
    if (!db_) return false;
    if (!clearedAll_ && changed_.empty() && deleted_.empty()) return true;
    if (writePending()) {
        // The notes are cleared only after the commit, so a failed save can be tried again in
        // full.
        clearedAll_ = false;
        changed_.clear();
        deleted_.clear();
        return true;
    }
    // The message is fetched before the rollback, which would overwrite SQLite's last error.
    Log::error(std::string("Settings: cannot save (") + sqlite3_errmsg(db_) + "); changes stay pending");
    // Ends the open transaction, or the next BEGIN would fail. When BEGIN itself was what failed,
    // this does nothing and its result is ignored.
    exec(db_, "ROLLBACK");
    return false;
}

bool SettingsStore::writePending() {
    // IMMEDIATE takes the write lock now, so a busy database shows up before any row is touched.
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    // Must come before the upserts, or it would remove the rows they write.
    if (clearedAll_ && !exec(db_, "DELETE FROM settings")) return false;
    Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
    Statement upsert(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    if (!remove.ok() || !upsert.ok()) return false;
    for (const std::string& key : deleted_) {
        if (!remove.bindText(1, key) || sqlite3_step(remove.get()) != SQLITE_DONE) return false;
        // A statement has to be reset before it can be bound and run for the next key.
        sqlite3_reset(remove.get());
    }
    for (const std::string& key : changed_) {
        // find is used without a check because a key in changed_ also has an entry in values_.
        if (!upsert.bindText(1, key) || !bindValue(upsert, 2, values_.find(key)->second) ||
            sqlite3_step(upsert.get()) != SQLITE_DONE)
            return false;
        sqlite3_reset(upsert.get());
    }
    return exec(db_, "COMMIT");
}

// The pointer leads into the map, so it must not be kept past a change to that key.
const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

} // namespace platform
