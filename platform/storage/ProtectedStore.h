#pragma once
// A small store for secrets (the remembered session id): one file in the data folder, mode
// 0600, sealed with AES-256-GCM under a per-install random key kept in its own 0600 key file.
// Each change is written at once with a fresh nonce. A missing, damaged or tampered file reads
// as empty (with a warning that never carries a value). It never touches the settings store.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ProtectedStore {
  public:
    static constexpr const char* kFileName = "protected.bin";
    static constexpr const char* kKeyFileName = "protected.key";

    // Keeps its two files in `folder`; they are read on first use.
    explicit ProtectedStore(std::string folder);
    ~ProtectedStore();
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    // The store of the run, in the data folder, opened on first use.
    static ProtectedStore& instance();
    // Forgets the store of the run; the next instance() reads the files again.
    static void resetInstance();

    bool has(std::string_view key);
    // The value, or `defaultValue` when there is none.
    std::string getString(std::string_view key, std::string_view defaultValue = {});
    // False (logged) when the value could not be written; it stays readable for this run.
    bool setString(std::string_view key, std::string_view value);
    // True when the key is gone from disk (also when it was never there).
    bool deleteKey(std::string_view key);

  private:
    void ensureLoaded();
    bool loadKey(bool create);
    bool write();

    std::string folder_;
    bool loaded_ = false;
    std::string key_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace platform
