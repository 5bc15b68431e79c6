/*
 * Installs a launcher that writes into the recorder itself, and takes it out again before the
 * recorder goes.
 */
#include "support/platform/UrlOpenerRecorder.h"

namespace atlas::test {

UrlOpenerRecorder::UrlOpenerRecorder(bool result) {
    platform::UrlOpener::setLauncher([this, result](const std::vector<std::string>& argv) {
        calls_.push_back(argv);
        return result;
    });
}

UrlOpenerRecorder::~UrlOpenerRecorder() {
    platform::UrlOpener::setLauncher({});
}

} // namespace atlas::test
