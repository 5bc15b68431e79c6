#include "platform/gfx/Screenshot.h"

#include "platform/base/Log.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/ReadBack.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::string>& queue() {
    static std::vector<std::string> paths;
    return paths;
}
} // namespace

void Screenshot::capture(std::string path) {
    queue().push_back(std::move(path));
}

bool Screenshot::pending() {
    return !queue().empty();
}

void Screenshot::reset() {
    queue().clear();
}

bool Screenshot::captureNow(const std::string& path) {
    const Image image = ReadBack::readImage();
    if (image.empty()) {
        Log::error("Screenshot not taken (no GL context): " + path);
        return false;
    }
    if (!PngCodec::writeFile(path, image)) {
        Log::error("Screenshot could not be written: " + path);
        return false;
    }
    return true;
}

bool Screenshot::processPending() {
    std::vector<std::string> paths;
    paths.swap(queue());
    bool ok = true;
    for (const std::string& path : paths)
        ok = captureNow(path) && ok;
    return ok;
}

} // namespace platform
