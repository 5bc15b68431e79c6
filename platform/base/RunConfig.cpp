/*
 * Keeps the settings of a run in two process-wide maps, one merged from files and one set directly
 * by code, and looks a key up across them and the environment. loadFile() parses into a local map
 * without the lock and merges under it, so a lookup from another thread sees none or all of a
 * file's values. The environment is read anew when a lookup reaches it, not copied at load.
 */
#include "platform/base/RunConfig.h"

#include "platform/base/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct Store {
    std::mutex mutex;
    // The transparent comparator lets find() take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> file;
    std::map<std::string, std::string, std::less<>> overrides;
};

Store& store() {
    static Store s;
    return s;
}

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(ws);
    return s.substr(first, last - first + 1);
}

std::string unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

} // namespace

bool RunConfig::loadFile(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A folder can open as a stream on some systems and then read as empty, so it is refused here.
    // A missing path goes on to the open below, which reports the reason.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::error("Run configuration " + path + ": not a regular file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Run configuration " + path + ": " + std::strerror(errno));
        return false;
    }
    std::map<std::string, std::string, std::less<>> values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view t = trim(line);
        if (t.empty() || t.front() == '#') continue;
        auto eq = t.find('=');
        // Splits at the first '=', so "a = b=c" gives key "a" and value "b=c". A line with no '='
        // gets an empty key and so meets the same warning as "= x".
        std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(t.substr(0, eq));
        if (key.empty()) {
            // The line may hold a secret: name only its position.
            Log::warning("Run configuration: line " + std::to_string(number) + " of " + path +
                         " is not key = value; skipped");
            continue;
        }
        // A non-empty key proves that eq was found, so eq + 1 is valid. When a key repeats, the
        // last line wins.
        values[std::string(key)] = unquote(trim(t.substr(eq + 1)));
    }
    std::lock_guard lock(store().mutex);
    // Merges by key: values from an earlier load stay unless this file names them too.
    for (auto& [k, v] : values)
        store().file[k] = std::move(v);
    return true;
}

std::optional<std::string> RunConfig::configPathFromArgs(int argc, const char* const* argv) {
    // Stops one short of the end, so a trailing "--config" with no path after it counts as absent.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--config") return std::string(argv[i + 1]);
    return std::nullopt;
}

std::string RunConfig::environmentName(std::string_view key) {
    std::string name = "ATLAS_";
    for (char c : key) {
        if (c == '.' || c == '-') c = '_';
        // The cast matters because toupper() is undefined for negative char values. The mapping is
        // not one to one: "a.b" and "a-b" both read ATLAS_A_B.
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::optional<std::string> RunConfig::get(std::string_view key) {
    auto present = [](const std::string& v) -> std::optional<std::string> {
        if (v.empty()) return std::nullopt;
        return v;
    };
    std::lock_guard lock(store().mutex);
    // An override that is found ends the lookup even when empty, while an empty environment
    // variable falls through to the file.
    if (auto it = store().overrides.find(key); it != store().overrides.end()) return present(it->second);
    if (const char* env = std::getenv(environmentName(key).c_str()); env && *env) return std::string(env);
    if (auto it = store().file.find(key); it != store().file.end()) return present(it->second);
    return std::nullopt;
}

void RunConfig::set(std::string_view key, std::optional<std::string> value) {
    std::lock_guard lock(store().mutex);
    if (value)
        store().overrides[std::string(key)] = std::move(*value);
    else if (auto it = store().overrides.find(key); it != store().overrides.end())
        store().overrides.erase(it);
}

void RunConfig::clear() {
    std::lock_guard lock(store().mutex);
    store().file.clear();
    store().overrides.clear();
}

} // namespace platform
