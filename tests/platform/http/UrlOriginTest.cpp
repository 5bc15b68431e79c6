// Only scheme, host and port of an address may reach the log.
#include "platform/http/UrlOrigin.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOrigin, KeepsSchemeHostAndPortOnly) {
    struct Case {
        const char* url;
        const char* origin;
    };
    const Case cases[] = {
        {"https://main.test/ss/comgetdata.php?3f2a1b0c=QUJD&RKey=x&", "https://main.test"},
        {"https://127.0.0.1:8443/ss/comlogin.php", "https://127.0.0.1:8443"},
        {"http://host.test?only=query", "http://host.test"},
        {"https://user:secret@host.test:1/x#frag", "https://host.test:1"},
        {"https://host.test", "https://host.test"},
        {"no scheme here?a=b", "(address without scheme)"},
        {"", "(address without scheme)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::urlOrigin(c.url), c.origin) << c.url;
}

} // namespace
