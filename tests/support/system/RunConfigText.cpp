/*
 * Builds the text of a run configuration, one "name = value" per line, from the test secrets, a
 * server and a CA file; the default AES key and IV are put in quotes.
 */
#include "support/system/RunConfigText.h"

#include "platform/http/CurlTransport.h"
#include "support/system/TestSecrets.h"

namespace atlas::test {

std::string runConfigText(const std::string& mainServer, const std::string& caFile) {
    const auto& s = testSecrets();
    return "field_protection_key = " + s.fieldKey + "\n" + "default_aes_key = \"" + s.defaultKey + "\"\n" +
           "default_aes_iv = \"" + s.defaultIV + "\"\n" + "cacheable_request_key = " + s.cacheableKey + "\n" +
           "main_server = " + mainServer + "\n" + platform::CurlTransport::kExtraCaSetting + " = " + caFile +
           "\n";
}

} // namespace atlas::test
