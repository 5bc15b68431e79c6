#pragma once
// Opens web addresses in the user's browser. Addresses come from servers, so only http and
// https are let through, with no blanks, control characters or characters a URL must escape,
// and the address goes to the opener program as one argument, never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
  public:
    // Starts a program with these arguments (argv[0] is the program); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static constexpr const char* kOpenerProgram = "xdg-open";

    // An absolute http or https address (scheme in any case) with a host, at most 8 KiB,
    // without blanks, control characters or any of  " < > \ ^ ` { | }.
    static bool isOpenable(std::string_view url);
    // False (logged, without the address) when the address is refused or the opener cannot start.
    static bool open(std::string_view url);

    // Replaces how the opener is started (tests record the arguments); empty restores the default.
    static void setLauncher(Launcher launcher);
    // The default: starts the program detached (double fork, execvp) and waits only until it has
    // started. False (logged) when it cannot be found or started.
    static bool launchDetached(const std::vector<std::string>& argv);
};

// Shorthand for UrlOpener::open.
bool openUrl(std::string_view url);

} // namespace platform
