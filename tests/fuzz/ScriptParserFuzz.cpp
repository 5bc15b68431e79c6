// The scripted input parser on arbitrary text.
#include "FuzzInput.h"

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    platform::InputScript::parse(atlas::fuzz::textOf(data, size), "fuzz");
    return 0;
}
