#pragma once
// The run configuration of a real `atlas` started by a test: the test key values, the main
// server and the certificate authority the loopback server's certificate is signed by.
#include <string>

namespace atlas::test {

// One "key = value" line each; a test appends its own lines after them.
std::string runConfigText(const std::string& mainServer, const std::string& caFile);

} // namespace atlas::test
