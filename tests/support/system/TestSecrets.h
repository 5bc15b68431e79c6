#pragma once
// Test values for the keys shared with the server scripts, installed as run settings. They are
// test values only; the real ones come from the run configuration.
#include <string>

namespace atlas::test {

struct TestSecretValues {
    std::string fieldKey;     // 32 letters and digits
    std::string defaultKey;   // 16 printable characters
    std::string defaultIV;    // 16 printable characters
    std::string cacheableKey; // 16 upper-case letters and digits
    std::string mainServer;
};

// The values that installTestSecrets() sets.
const TestSecretValues& testSecrets();
// Sets every key setting to its test value and makes the system read them again.
void installTestSecrets();
// Makes every key setting read as missing (and forgets earlier reports).
void removeTestSecrets();

} // namespace atlas::test
