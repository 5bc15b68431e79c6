#include "platform/base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Bytes = std::vector<std::uint8_t>;

Result<Bytes> fail(std::string why) {
    return Result<Bytes>::failure(std::move(why));
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

Result<Bytes> readRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a named pipe does not wait for a writer before it is refused.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // One byte of room past the cap shows a file that grew while it was read.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    bytes.resize(done);
    return Result<Bytes>::success(std::move(bytes));
}

} // namespace platform
