/*
 * Measures how long an asset server takes to answer a small POST and stores the result as its
 * ping. Both entry points run SpeedTestOn, which sends the request, waits frame by frame and lets
 * PingOf judge the answer. RunSpeedTest works on the caller's record, while SPEEDTEST works on a
 * copy and writes the result back by domain.
 */
#include "net/SpeedTest.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/WwwForm.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/http/Http.h"
#include "platform/http/HttpTransport.h"

#include <locale>
#include <sstream>
#include <string>

namespace KES::ENLACER_lib {
namespace {

constexpr float kTestSeconds = 5;
constexpr std::size_t kLoggedReplyChars = 500;

// The classic locale keeps the decimal point whatever the global locale is: 0.25 gives "0.25", not
// "0,25".
std::string InvariantText(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

platform::HttpRequestSpec SpeedTestRequest(const std::string& domain) {
    WWWForm form;
    form.AddField("SPEEDTEST", InvariantText(platform::Random::value()));
    platform::HttpRequestSpec outgoing;
    outgoing.method = platform::HttpMethod::Post;
    outgoing.url = domain + "/ss/speedtester.php";
    outgoing.body = form.Body();
    outgoing.contentType = WWWForm::kContentType;
    return outgoing;
}

float PingOf(const AssetServer& server, const platform::HttpRequest& request, float waited, double started) {
    // Tested first, so a reply that arrives in the very frame in which the limit is reached still
    // counts as failed.
    if (waited >= kTestSeconds) return AssetServer::kFailedPing;
    if (!request.error().empty()) {
        platform::Log::message(request.error());
        return AssetServer::kFailedPing;
    }
    const std::string reply(request.body().begin(), request.body().end());
    if (reply.find("<KEDATA>") == std::string::npos) {
        platform::Log::message(reply.substr(0, kLoggedReplyChars));
        return AssetServer::kFailedPing;
    }
    // The end is taken when the routine notices the reply, so the ping is only as fine as the
    // frame time.
    const auto ping = static_cast<float>(platform::FrameClock::time() - started);
    platform::Log::message(server.domain + "    " + std::to_string(reply.size() / 1024) +
                           "kb    :   " + InvariantText(ping));
    return ping;
}

// Hands a result to the listed servers of its domain that are still listed (the welcome reply
// may have replaced the list while the test ran).
void PublishToList(const AssetServer& tested) {
    for (auto& listed : Pack::ENLACER().assetsserver_array) {
        if (listed.domain != tested.domain) continue;
        listed.ping = tested.ping;
        listed.DoingSpeedTest = false;
    }
}

// The test itself, on a record the routine owns for its whole life.
platform::Routine SpeedTestOn(std::shared_ptr<AssetServer> server, bool publish) {
    server->DoingSpeedTest = true;
    const double started = platform::FrameClock::time();
    const auto request = platform::Http::send(SpeedTestRequest(server->domain));
    float waited = 0;
    while (true) {
        // The current frame's time is added before the first test: with frames of 0.5 s, the tenth
        // pass reaches 5 and ends the wait.
        waited += platform::FrameClock::deltaTime();
        if (request->done() || waited >= kTestSeconds) break;
        co_await platform::wait::NextFrame{};
    }
    server->ping = PingOf(*server, *request, waited, started);
    // Only after a time-out is the request still open; aborting it keeps it from running on
    // unattended.
    if (!request->done()) request->abort();
    co_await platform::wait::NextFrame{};
    server->DoingSpeedTest = false;
    if (publish) PublishToList(*server);
}

} // namespace

platform::Routine RunSpeedTest(std::shared_ptr<AssetServer> server) {
    return SpeedTestOn(std::move(server), false);
}

platform::Routine AssetServer::SPEEDTEST() {
    // Set at the call itself, so the listed server shows as busy before the routine has run. The
    // copy below lets the test outlive this object.
    DoingSpeedTest = true;
    return SpeedTestOn(std::make_shared<AssetServer>(*this), true);
}

} // namespace KES::ENLACER_lib
