/*
 * Checks a web address and hands it to an opener program without leaving a child process to reap.
 * open() refuses what isOpenable() rejects, then calls the installed launcher, or launchDetached()
 * when there is none. launchDetached() forks twice: the middle child exits at once, while the
 * grandchild becomes the program or sends its error back through a pipe. Its true result means
 * that the program started, not that a page appeared.
 */
#include "platform/system/UrlOpener.h"

#include "platform/base/Log.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {
constexpr std::size_t kMaxLength = 8192;

UrlOpener::Launcher& currentLauncher() {
    static UrlOpener::Launcher launcher;
    return launcher;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool forbiddenByte(unsigned char c) {
    // Zero is caught by the first test; strchr() would otherwise match it with the string's
    // terminator. Bytes from 0x80 up pass.
    return c <= 0x20 || c == 0x7f || std::strchr("\"<>\\^`{|}", c) != nullptr;
}

// In the grandchild: a new session, no terminal input, then the program; reports errno on failure.
[[noreturn]] void execReporting(char* const* argv, int reportFd) {
    ::setsid();
    int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    ::execvp(argv[0], argv);
    // Saved before write(), which may change errno.
    int error = errno;
    ssize_t ignored = ::write(reportFd, &error, sizeof error);
    (void)ignored;
    ::_exit(127);
}

// The parent's side: reap the middle child, then read the exec report (nothing = started).
int awaitStart(pid_t middle, int reportFd) {
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n = 0;
    while ((n = ::read(reportFd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // A successful exec closes the write end through O_CLOEXEC, so read() returns 0; a full int
    // means that exec failed with that error.
    if (n == static_cast<ssize_t>(sizeof error)) return error;
    // The middle child exits with 1 when its own fork failed. No program existed to report that,
    // so ECHILD stands for it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ECHILD;
    return 0;
}
} // namespace

bool UrlOpener::isOpenable(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || std::strchr("/?#", url[rest]) != nullptr) return false;
    for (char c : url) {
        if (forbiddenByte(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool UrlOpener::open(std::string_view url) {
    if (!isOpenable(url)) {
        Log::warning("Open URL: refused an address that is not a plain http or https address");
        return false;
    }
    std::vector<std::string> argv{kOpenerProgram, std::string(url)};
    const Launcher& launcher = currentLauncher();
    return launcher ? launcher(argv) : launchDetached(argv);
}

void UrlOpener::setLauncher(Launcher launcher) {
    currentLauncher() = std::move(launcher);
}

bool UrlOpener::launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // The pointers refer to the strings in argv, which outlive the call. Building the list before
    // the fork spares the child any allocation.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        Log::error(std::string("Open URL: cannot start ") + argv[0] + ": " + std::strerror(errno));
        return false;
    }
    pid_t middle = ::fork();
    if (middle == 0) {
        // The middle child exits at once so that the program is not our child to reap.
        pid_t program = ::fork();
        if (program == 0) execReporting(args.data(), report[1]);
        ::_exit(program < 0 ? 1 : 0);
    }
    ::close(report[1]);
    // The parent's write end has to be closed before this wait; while it stayed open, read() would
    // see no end of file after a successful start and would block.
    int error = middle < 0 ? errno : awaitStart(middle, report[0]);
    ::close(report[0]);
    if (error == 0) return true;
    Log::error(std::string("Open URL: cannot start ") + argv[0] + ": " + std::strerror(error));
    return false;
}

bool openUrl(std::string_view url) {
    return UrlOpener::open(url);
}

} // namespace platform
