// The welcome reply applier on arbitrary text, in fresh packs over a temporary data folder: it
// applies what reads and skips the rest, never more.
#include "FuzzInput.h"

#include "core/WelcomeReply.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const auto folder = std::make_unique<atlas::test::TempDataFolder>();
    atlas::test::resetGlobals();
    atlas::fuzz::quietLog();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    (void)KES::WELCOME_lib::Process_WelcomeMSG(doc, nullptr);
    return 0;
}
