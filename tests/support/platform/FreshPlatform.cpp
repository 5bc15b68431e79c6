/*
 * Puts the shared platform state back to a known start and steps the current scene by hand, so
 * that nothing set by one test leaks into the next. The reset runs on both sides of a test of the
 * fixture.
 */
#include "support/platform/FreshPlatform.h"

#include "platform/base/FrameClock.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Random.h"
#include "platform/base/RunConfig.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/http/Http.h"
#include "platform/http/HttpTransport.h"
#include "platform/input/Input.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/UrlOpener.h"

namespace atlas::test {

void resetPlatform() {
    platform::Scene::reset();
    platform::FrameClock::reset();
    // An empty optional takes a faked time away, as it does for the fixed random value below.
    platform::LocalClock::setFake(std::nullopt);
    platform::Random::seed(12345);
    platform::Random::setFixedValue(std::nullopt);
    platform::SystemInfo::reset();
    platform::Input::reset();
    platform::RunConfig::clear();
    platform::resetGraphics();
    platform::Http::setTransport(nullptr);
    // Tests never start a browser; those that check the opener install a recorder.
    platform::UrlOpener::setLauncher([](const std::vector<std::string>&) { return false; });
}

void runFrames(int count) {
    // The loop is new on each call; a count of zero or less runs no frame.
    platform::FrameLoop loop;
    for (int i = 0; i < count; ++i)
        loop.runFrame(platform::FrameClock::fixedStep());
}

} // namespace atlas::test
