// The style sheet reader on arbitrary text.
#include "FuzzInput.h"

#include "platform/gui/StyleSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    auto sheet = platform::StyleSheet::parse(atlas::fuzz::textOf(data, size), "fuzz");
    for (const auto& name : sheet.names())
        sheet.get(name);
    return 0;
}
