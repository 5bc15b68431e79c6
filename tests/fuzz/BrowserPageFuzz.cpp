// Page documents from arbitrary text: a page that reads writes back a document that reads again
// into the same items.
#include "FuzzInput.h"

#include "browser/HtmlPage.h"

namespace H = KES::HTML_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    H::html_fw page;
    if (!page.Deserialize(atlas::fuzz::textOf(data, size))) return 0;
    const std::string written = page.Serialize();
    H::html_fw again;
    if (!again.Deserialize(written) || again.items.size() != page.items.size() ||
        again.Serialize() != written)
        __builtin_trap();
    return 0;
}
