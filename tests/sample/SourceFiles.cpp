/*
 * Builds the paths of the tests' input files; only fetched sources are checked for existence, as
 * some tests ask for a fixture that is missing on purpose.
 */
#include "SourceFiles.h"

#include "SampleSourceFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace sample::test {

std::string SourceFile(const std::string& name) {
    std::string path = SampleSourceFolder() + "/" + name;
    // ADD_FAILURE does not end the test: the path is still returned, and the caller has to check
    // its own read.
    if (!std::filesystem::is_regular_file(path))
        ADD_FAILURE() << path << " is missing: run scripts/bootstrap to fetch the sample sources";
    return path;
}

std::string FixtureFile(const std::string& name) {
    return std::string(ATLAS_SOURCE_DIR) + "/tests/sample/fixtures/" + name;
}

} // namespace sample::test
