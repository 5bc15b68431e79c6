#pragma once
// The sample sources that scripts/bootstrap fetched, and this folder's malformed fixtures.
#include <string>

namespace sample::test {

// The path of `name` in the source cache; the calling test fails, saying how to fetch the
// sources, when the file is not there.
std::string SourceFile(const std::string& name);

std::string FixtureFile(const std::string& name);

} // namespace sample::test
