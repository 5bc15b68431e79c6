// The settings store opened on an arbitrary file: whatever the file holds, the store opens (or
// sets the file aside and starts afresh, or keeps its values in memory), reads, and a value saved
// in it reads back when the store is opened again.
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "platform/storage/SettingsStore.h"

#include <filesystem>
#include <system_error>

namespace {

void removeStoreFiles(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", ".corrupt", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path + suffix, ignored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto path = (atlas::fuzz::fuzzFolder() / "settings.sqlite").string();
    removeStoreFiles(path);
    atlas::fuzz::writeFuzzFile("settings.sqlite", atlas::fuzz::bytesOf(data, size));
    bool persistent = false;
    {
        platform::SettingsStore store(path);
        for (const char* key : {"CustomLang", "LOGINCOUNT", "Quality", "LastState_XML", ""}) {
            static_cast<void>(store.hasKey(key));
            static_cast<void>(store.getInt(key));
            static_cast<void>(store.getFloat(key));
            static_cast<void>(store.getString(key));
        }
        store.setString("fuzz_key", "fuzz value");
        store.setInt("LOGINCOUNT", 7);
        store.deleteKey("Quality");
        persistent = store.save() && store.persistent();
    }
    if (persistent) {
        const platform::SettingsStore again(path);
        if (again.getString("fuzz_key") != "fuzz value" || again.getInt("LOGINCOUNT") != 7 ||
            again.hasKey("Quality"))
            __builtin_trap();
    }
    removeStoreFiles(path);
    return 0;
}
