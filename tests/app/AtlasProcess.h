#pragma once
// Runs the built atlas program as a user would, for the tests of its command line: its exit
// code, everything it wrote to stdout and stderr, how long it ran, and the last scene it stored.
#include <string>
#include <vector>

namespace atlas::test {

struct AtlasRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
    double seconds = 0; // wall-clock time of the run

    // The output lines that contain `fragment`.
    std::vector<std::string> linesWith(const std::string& fragment) const;
};

// Runs build/app/atlas --verbose with `args` (each quoted for the shell) and waits for it.
AtlasRun runAtlas(const std::vector<std::string>& args);
// Runs another program of the build the same way.
AtlasRun runProgram(const std::string& program, const std::vector<std::string>& args);
// The composition document a run left in `dataFolder` as its last scene; "" when none.
std::string lastStoredScene(const std::string& dataFolder);

} // namespace atlas::test
