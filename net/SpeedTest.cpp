#include "net/SpeedTest.h"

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
    const auto ping = static_cast<float>(platform::FrameClock::time() - started);
    platform::Log::message(server.domain + "    " + std::to_string(reply.size() / 1024) +
                           "kb    :   " + InvariantText(ping));
    return ping;
}

// The test itself; `keepAlive` holds the record when the caller does not.
platform::Routine SpeedTestOn(AssetServer& server, std::shared_ptr<AssetServer> keepAlive) {
    server.DoingSpeedTest = true;
    const double started = platform::FrameClock::time();
    const auto request = platform::Http::send(SpeedTestRequest(server.domain));
    float waited = 0;
    while (true) {
        waited += platform::FrameClock::deltaTime();
        if (request->done() || waited >= kTestSeconds) break;
        co_await platform::wait::NextFrame{};
    }
    server.ping = PingOf(server, *request, waited, started);
    if (!request->done()) request->abort();
    co_await platform::wait::NextFrame{};
    server.DoingSpeedTest = false;
}

} // namespace

platform::Routine RunSpeedTest(std::shared_ptr<AssetServer> server) {
    AssetServer& record = *server;
    return SpeedTestOn(record, std::move(server));
}

platform::Routine AssetServer::SPEEDTEST() {
    return SpeedTestOn(*this, nullptr);
}

} // namespace KES::ENLACER_lib
