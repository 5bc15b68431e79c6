#pragma once
// Reads the text fixtures of tests/composition/fixtures (documents and records).
#include <fstream>
#include <iterator>
#include <string>

namespace atlas::test {

inline std::string readFixtureText(const std::string& relative) {
    std::ifstream in("fixtures/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace atlas::test
