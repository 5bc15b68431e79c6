// The run-settings reader on arbitrary files.
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "platform/base/RunConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto path = atlas::fuzz::writeFuzzFile("atlas.conf", atlas::fuzz::bytesOf(data, size));
    platform::RunConfig::loadFile(path);
    platform::RunConfig::get("main_server");
    // The settings are static and outlive this call, so without clearing them one input's values
    // could show up in the next.
    platform::RunConfig::clear();
    return 0;
}
