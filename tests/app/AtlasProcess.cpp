/*
 * Runs a built program through the shell and collects its output, exit code and running time.
 * runAtlas adds its option and passes on to runProgram, which returns only when the program has
 * closed its output and ended. lastStoredScene opens the settings database in the data folder, so
 * it is meant for after a run.
 */
#include "AtlasProcess.h"

#include "core/EncBase64.h"
#include "platform/storage/SettingsStore.h"

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace atlas::test {
namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::vector<std::string> AtlasRun::linesWith(const std::string& fragment) const {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find(fragment) != std::string::npos) lines.push_back(line);
    return lines;
}

AtlasRun runAtlas(const std::vector<std::string>& args) {
    // The tests read every log line, not only what the terminal shows by default.
    std::vector<std::string> all{"--verbose"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(std::string(ATLAS_BUILD_DIR) + "/app/atlas", all);
}

AtlasRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    // The GL driver keeps allocations until the process ends; they are not the atlas's.
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + quoted(program);
    for (const auto& a : args)
        command += " " + quoted(a);
    // popen reads stdout only, so stderr is joined to it here.
    command += " 2>&1";
    AtlasRun run;
    const auto started = std::chrono::steady_clock::now();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // Drained before pclose, since a program facing a full pipe would wait for ever.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // -1 means the shell did not exit normally or, from the default, that popen failed.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string lastStoredScene(const std::string& dataFolder) {
    const platform::SettingsStore settings(dataFolder + "/settings.sqlite");
    const auto text = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    return text ? text.value : "";
}

} // namespace atlas::test
