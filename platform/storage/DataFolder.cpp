/*
 * Holds the process-wide data folder path and turns relative file paths into paths inside it. The
 * path is worked out from the environment on first use and replaced by setPath(), which also
 * resets both stores. prepare() checks or creates a folder without making it the current one, so a
 * caller can test a folder before switching to it. Refusals by setPath() and resolve() are logged,
 * while prepare() returns its reason as text, or nothing on success.
 */
#include "platform/storage/DataFolder.h"

#include "platform/base/Log.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/storage/SettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {
std::string defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/atlas";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/atlas";
    return "./atlas-data";
}

// An absolute path keeps its meaning if the working directory changes later. For example,
// /data/x/../y/ becomes /data/y, while a lone / keeps its slash.
std::string normalised(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string& current() {
    static std::string p = normalised(defaultPath());
    return p;
}

// Permission bits say nothing for root, nor for file systems that refuse new files whatever the
// bits say: only a file made, written and removed shows that the folder takes the run's files.
std::optional<std::string> writeProbe(const std::string& folder) {
    const std::string probe = folder + "/.atlas-write-probe-" + std::to_string(::getpid());
    // O_EXCL makes the open fail rather than reuse an existing file, and the process id in the
    // name keeps two running processes apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot be written: " + std::string(std::strerror(errno));
    const bool wrote = ::write(fd, "x", 1) == 1;
    // Saved at once because close() may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    ::unlink(probe.c_str());
    if (!wrote || !closed)
        return "cannot be written: " + std::string(std::strerror(wrote ? errno : writeError));
    return std::nullopt;
}

// Compares whole path parts, so a name such as a..b passes while a/../b does not.
bool hasParentStep(const std::filesystem::path& path) {
    for (const auto& part : path) {
        if (part == "..") return true;
    }
    return false;
}
} // namespace

const std::string& DataFolder::path() {
    return current();
}

void DataFolder::setPath(std::string path) {
    if (path.empty()) {
        Log::error("DataFolder: empty data folder path refused");
        return;
    }
    // Both resets run while current() still holds the old folder. A reference obtained from path()
    // shows the new value after the assignment.
    SettingsStore::resetInstance();
    ProtectedStore::resetInstance();
    current() = normalised(path);
}

std::optional<std::string> DataFolder::prepare(const std::string& path) {
    if (path.empty()) return std::string("no folder given");
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(path, ec);
        if (ec) return "cannot be created: " + ec.message();
        // The first status said the folder was missing, so it is read again for the check below.
        status = std::filesystem::status(path, ec);
    }
    if (!std::filesystem::is_directory(status)) return std::string("is not a folder");
    return writeProbe(path);
}

void DataFolder::resetPath() {
    setPath(defaultPath());
}

std::optional<std::filesystem::path> DataFolder::resolve(std::string_view path) {
    if (path.empty()) {
        Log::error("DataFolder: empty file path refused");
        return std::nullopt;
    }
    std::filesystem::path given{std::string(path)};
    // Paths are often built from outside ids; a parent step could walk out of the folder.
    if (hasParentStep(given)) {
        Log::error("DataFolder: path with a parent step refused: " + std::string(path));
        return std::nullopt;
    }
    if (given.is_absolute()) return given.lexically_normal();
    // With the folder /data, saves/./a.txt gives /data/saves/a.txt; an absolute path skips this
    // join and is only normalised. Neither case touches the disk, so the file need not exist.
    return (std::filesystem::path(current()) / given).lexically_normal();
}

} // namespace platform
