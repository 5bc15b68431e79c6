#pragma once
// Settings of one run: key=value lines from the file given with --config, each overridable by an
// environment variable ("ATLAS_" + the key in upper case, '.' and '-' as '_'). Tests set values
// directly. Values may be secrets: nothing here logs a value or a whole line.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RunConfig {
  public:
    // Reads `path`: one "key = value" per line; blank lines and lines starting with '#' are
    // skipped; key and value are trimmed, and a value in double quotes keeps its inner text
    // verbatim (for values with edge spaces). Earlier file values are replaced.
    // Fails (false, one error line naming the file or the line number) when the file cannot be
    // read; malformed lines are skipped with a warning and do not fail the load.
    static bool loadFile(const std::string& path);

    // The path after "--config" in the arguments, or nullopt when there is none.
    static std::optional<std::string> configPathFromArgs(int argc, const char* const* argv);

    // The value of `key`: a test value first, then the environment, then the file; nullopt when
    // none has it. An empty value counts as absent (an empty test value hides the others).
    static std::optional<std::string> get(std::string_view key);

    // The environment variable that overrides `key`.
    static std::string environmentName(std::string_view key);

    // Test values win over everything; "" makes the key read as missing; nullopt removes one.
    static void set(std::string_view key, std::optional<std::string> value);
    // Drops test values and file values (the environment stays as it is).
    static void clear();
};

} // namespace platform
