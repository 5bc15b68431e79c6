#pragma once
// The speed test of one asset server: a small POST to its "/ss/speedtester.php".
#include "net/AssetServer.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace KES::ENLACER_lib {

// AssetServer::SPEEDTEST on a record that the routine keeps alive: sets DoingSpeedTest, posts
// "SPEEDTEST" = a random number, waits up to 5 s of frame time, and sets `ping` to the seconds
// taken when the reply holds "<KEDATA>", else 9999 (time-out, transport error or another reply,
// each logged); one frame later clears DoingSpeedTest. Never fails.
platform::Routine RunSpeedTest(std::shared_ptr<AssetServer> server);

} // namespace KES::ENLACER_lib
