/*
 * Reads, writes, measures, lists and removes files through POSIX calls and std::filesystem. A path
 * goes through DataFolder::resolve before it reaches the file system, and a call gives up when
 * that yields nothing. Reads meet in readRange. Writes take one of two ways: writeWhole swaps in a
 * finished temporary file, while writeAt and append change the file in place. No state is kept
 * between calls; an open descriptor belongs to a local Fd, which closes it on each way out.
 */
#include "platform/storage/Files.h"

#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;
namespace {

// Owns one descriptor, with a negative number meaning none. It cannot be copied, since two owners
// would close the same number twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now so that a failing close (delayed write error) is seen.
    bool close() {
        // The member is cleared before the close, so the destructor cannot close the number again
        // after it has been given to another file.
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Takes the error by value, so the caller's errno is captured before building the message can
// change it.
void logFailure(std::string_view what, const fs::path& path, int error) {
    Log::error("Files: " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// One write may take fewer bytes than asked. With 10 bytes and a first result of 6, the pointer
// moves on by 6 and the loop goes round for the other 4.
bool writeFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        // Interrupted by a signal before a byte was written, so the same call is repeated.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too; otherwise a write that makes no progress would loop
        // forever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Works like writeFully but carries its own offset, which must advance with the data or the next
// piece would land on top of the last.
bool pwriteFully(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Reads up to `size` bytes at `offset`; stops early only at the end of the file.
bool preadFully(int fd, std::uint8_t* data, std::size_t size, std::int64_t offset, std::size_t& got) {
    got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, data + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // End of file is not an error: the caller learns from `got` how much was there.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool ensureParent(const fs::path& path) {
    fs::path parent = path.parent_path();
    // A bare file name has no parent part, so there is nothing to create.
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    // The check afterwards decides, not the result of create_directories, which is also false when
    // the folder was already there.
    if (fs::is_directory(parent, ec)) return true;
    logFailure("cannot create the folder", parent, ec ? ec.value() : ENOTDIR);
    return false;
}

// Flushes the folder entry itself, so that a rename in it survives a power loss. This is best
// effort: the new file is already in place, so a failure is not reported.
void syncFolder(const fs::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// Opens for writing, creating when missing (parents too).
std::optional<fs::path> openForWriting(std::string_view path, int extraFlags, int& fd) {
    auto full = DataFolder::resolve(path);
    if (!full || !ensureParent(*full)) return std::nullopt;
    // The mode matters only when the file is created, and the umask narrows it. The caller must
    // hand the raw descriptor to an Fd at once.
    fd = ::open(full->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0644);
    if (fd < 0) {
        logFailure("cannot open for writing", *full, errno);
        return std::nullopt;
    }
    return full;
}

// Fills a fresh temporary file; returns 0 or the errno of the failing step.
int fillTemporary(Fd& fd, std::span<const std::uint8_t> data, mode_t mode) {
    // fchmod sets the exact mode whatever the umask, and does so before any data is in the file.
    // The fsync must come before the caller's rename, or a crash could leave the new name on
    // missing contents.
    if (::fchmod(fd.get(), mode) != 0 || !writeFully(fd.get(), data.data(), data.size()) ||
        ::fsync(fd.get()) != 0) {
        // Saved first because close may overwrite errno.
        int error = errno;
        fd.close();
        return error;
    }
    return fd.close() ? 0 : errno;
}

} // namespace

bool Files::exists(std::string_view path) {
    auto full = DataFolder::resolve(path);
    // The error_code overloads do not throw on a file system error; such an error simply reads as
    // false.
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

bool Files::isFile(std::string_view path) {
    auto full = DataFolder::resolve(path);
    std::error_code ec;
    return full && fs::is_regular_file(*full, ec);
}

bool Files::isDirectory(std::string_view path) {
    auto full = DataFolder::resolve(path);
    std::error_code ec;
    return full && fs::is_directory(*full, ec);
}

bool Files::createDirectories(std::string_view path) {
    auto full = DataFolder::resolve(path);
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(*full, ec);
    if (fs::is_directory(*full, ec)) return true;
    logFailure("cannot create the folder", *full, ec ? ec.value() : ENOTDIR);
    return false;
}

std::optional<Bytes> Files::readAll(std::string_view path) {
    // Offset 0 with count 0 means from the start to the end.
    return readRange(path, 0, 0);
}

std::optional<std::string> Files::readText(std::string_view path) {
    auto bytes = readAll(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Bytes> Files::readRange(std::string_view path, std::int64_t offset, std::int64_t count) {
    auto full = DataFolder::resolve(path);
    if (!full) return std::nullopt;
    if (offset < 0 || count < 0) {
        Log::error("Files: negative range refused for " + full->string());
        return std::nullopt;
    }
    Fd fd(::open(full->c_str(), O_RDONLY | O_CLOEXEC));
    // The type and size come from the open descriptor, so they describe the very file that is read
    // even if the path is replaced meanwhile.
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        logFailure("cannot read", *full, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        logFailure("cannot read", *full, EISDIR);
        return std::nullopt;
    }
    // For a 100-byte file, offset 90 with count 20 gives 10 available and 10 wanted; offset 120
    // gives -20, raised to 0. Clamping before the allocation keeps a huge count from reserving
    // memory.
    std::int64_t available = std::max<std::int64_t>(0, static_cast<std::int64_t>(info.st_size) - offset);
    std::int64_t wanted = count == 0 ? available : std::min(count, available);
    Bytes out(static_cast<std::size_t>(wanted));
    std::size_t got = 0;
    if (!preadFully(fd.get(), out.data(), out.size(), offset, got)) {
        logFailure("cannot read", *full, errno);
        return std::nullopt;
    }
    // The file may have shrunk since fstat, so the unread tail is cut off.
    out.resize(got);
    return out;
}

bool Files::writeWhole(std::string_view path, std::span<const std::uint8_t> data, mode_t mode) {
    auto full = DataFolder::resolve(path);
    if (!full || !ensureParent(*full)) return false;
    // The temporary file sits beside the target because rename cannot cross file systems:
    // "a/b.txt" gets "a/.b.txt.tmp-XXXXXX". mkstemp replaces the six X in this very string, which
    // then holds the real name.
    std::string temp = (full->parent_path() / ("." + full->filename().string() + ".tmp-XXXXXX")).string();
    Fd fd(::mkstemp(temp.data()));
    if (!fd.valid()) {
        logFailure("cannot create a temporary file for", *full, errno);
        return false;
    }
    int error = fillTemporary(fd, data, mode);
    if (error == 0 && ::rename(temp.c_str(), full->c_str()) == 0) {
        syncFolder(full->parent_path());
        return true;
    }
    // A zero here means the contents were fine and rename failed; its errno is taken before unlink
    // can change it.
    if (error == 0) error = errno;
    ::unlink(temp.c_str());
    logFailure("cannot write", *full, error);
    return false;
}

bool Files::writeWhole(std::string_view path, std::string_view text, mode_t mode) {
    return writeWhole(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

// Changes the file in place, so a failure part way can leave some of the new bytes behind.
bool Files::writeAt(std::string_view path, std::int64_t offset, std::span<const std::uint8_t> data) {
    if (offset < 0) {
        Log::error("Files: negative offset refused for " + std::string(path));
        return false;
    }
    int raw = -1;
    auto full = openForWriting(path, 0, raw);
    if (!full) return false;
    Fd fd(raw);
    bool ok = pwriteFully(fd.get(), data.data(), data.size(), offset);
    // close stands first so that it runs even when the write failed.
    ok = fd.close() && ok;
    if (!ok) logFailure("cannot write", *full, errno);
    return ok;
}

bool Files::append(std::string_view path, std::span<const std::uint8_t> data) {
    int raw = -1;
    // With O_APPEND each write goes to the current end of the file, so no offset is worked out
    // here.
    auto full = openForWriting(path, O_APPEND, raw);
    if (!full) return false;
    Fd fd(raw);
    bool ok = writeFully(fd.get(), data.data(), data.size());
    ok = fd.close() && ok;
    if (!ok) logFailure("cannot append to", *full, errno);
    return ok;
}

bool Files::remove(std::string_view path) {
    auto full = DataFolder::resolve(path);
    if (!full) return false;
    std::error_code ec;
    if (fs::remove(*full, ec)) return true;
    // remove gives false with no error code when nothing was there; ENOENT fills in that reason.
    logFailure("cannot remove", *full, ec ? ec.value() : ENOENT);
    return false;
}

bool Files::removeAll(std::string_view path) {
    auto full = DataFolder::resolve(path);
    if (!full) return false;
    std::error_code ec;
    fs::remove_all(*full, ec);
    // A path that does not exist is no error for remove_all, so it counts as success.
    if (!ec) return true;
    logFailure("cannot remove", *full, ec.value());
    return false;
}

std::optional<std::int64_t> Files::length(std::string_view path) {
    auto full = DataFolder::resolve(path);
    if (!full) return std::nullopt;
    struct stat info {};
    if (::stat(full->c_str(), &info) != 0) {
        logFailure("cannot measure", *full, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        logFailure("cannot measure", *full, EISDIR);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::vector<std::string> Files::listDirectory(std::string_view path) {
    std::vector<std::string> names;
    auto full = DataFolder::resolve(path);
    if (!full) return names;
    std::error_code ec;
    // A failed open or step sets ec, which ends the loop and is told apart from a normal end
    // below.
    for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        logFailure("cannot list", *full, ec.value());
        // A partial listing is dropped, so callers do not take it for the whole folder.
        names.clear();
        return names;
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
