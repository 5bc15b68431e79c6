/*
 * Reads mesh fixtures whole, as bytes or as text; the text reader goes through the binary one, so
 * line ends arrive unchanged.
 */
#pragma once
// The mesh fixtures of tests/composition/fixtures/mesh (written by make_fixtures.py there).
#include "RecordFixtures.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace atlas::test {

inline std::string meshFixturePath(const std::string& name) {
    return compositionFixturePath("mesh/" + name);
}

inline std::vector<uint8_t> readMeshFixture(const std::string& name) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(meshFixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readMeshFixtureText(const std::string& name) {
    const std::vector<uint8_t> bytes = readMeshFixture(name);
    return {bytes.begin(), bytes.end()};
}

} // namespace atlas::test
