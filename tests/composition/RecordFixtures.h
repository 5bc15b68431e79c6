#pragma once
// Reads the text fixtures of tests/composition/fixtures (documents and records).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace atlas::test {

// Found from the source tree, so that the program reads them from whatever folder it is started in.
inline std::string compositionFixturePath(const std::string& relative) {
    return std::string(ATLAS_SOURCE_DIR) + "/tests/composition/fixtures/" + relative;
}

// A fixture that cannot be read fails the test here, not later as an empty record.
inline std::string readFixtureText(const std::string& relative) {
    std::ifstream in(compositionFixturePath(relative), std::ios::binary);
    if (!in) ADD_FAILURE() << "fixture not found: " << compositionFixturePath(relative);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace atlas::test
