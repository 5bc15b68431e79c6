#include "peer/LoopbackServer.h"

#include "platform/base/Log.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

namespace atlas::peer {
namespace {

constexpr auto kMaxDelay = std::chrono::seconds(10);

PeerRequest toPeerRequest(const httplib::Request& request) {
    PeerRequest peer;
    peer.method = request.method;
    peer.path = request.path;
    peer.target = request.target;
    const auto question = request.target.find('?');
    if (question != std::string::npos) peer.query = request.target.substr(question + 1);
    peer.body = request.body;
    peer.contentType = request.get_header_value("Content-Type");
    for (const auto& [name, value] : request.headers)
        peer.headers.emplace_back(name, value);
    return peer;
}

bool isServed(const std::string& path) {
    const auto& paths = LoopbackServer::servedPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

} // namespace

struct LoopbackServer::Impl {
    Impl(const TestCa& ca) : server(ca.certFile().c_str(), ca.keyFile().c_str()) {}

    void serve(const httplib::Request& request, httplib::Response& response);
    bool start(std::chrono::seconds lifetime);
    void stop();

    httplib::SSLServer server;
    std::thread listener;
    std::thread watchdog;
    std::atomic<bool> finished{false};
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    PeerHandler handler;
    std::vector<PeerRequest> requests;
    std::map<std::string, int, std::less<>> counts;
};

void LoopbackServer::Impl::serve(const httplib::Request& request, httplib::Response& response) {
    PeerRequest peer = toPeerRequest(request);
    PeerHandler current;
    {
        std::lock_guard lock(mutex);
        requests.push_back(peer);
        ++counts[peer.path];
        current = handler;
    }
    if (!isServed(peer.path) || !current) {
        response.status = 404;
        return;
    }
    PeerReply reply;
    try {
        reply = current(peer);
    } catch (const std::exception& e) {
        reply = PeerReply::of(std::string("peer handler failed: ") + e.what(), 500);
    } catch (...) {
        reply = PeerReply::of("peer handler failed", 500);
    }
    if (reply.delay.count() > 0)
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(reply.delay, kMaxDelay));
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
}

bool LoopbackServer::Impl::start(std::chrono::seconds lifetime) {
    if (!server.is_valid()) return false;
    // A client that hangs up (an aborted transfer) must not end the test process when the
    // answer is written.
    std::signal(SIGPIPE, SIG_IGN);
    // One request per connection: a GET body the server does not read cannot spoil the next
    // request, and stopping never waits for idle connections.
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    auto route = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    server.Get(".*", route);
    // The server scripts take form bodies of any size (uploads carry whole pictures), where the
    // library refuses forms over 8 KB when it reads the body itself: the route reads it.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
        httplib::Request whole = request;
        reader([&whole](const char* data, std::size_t length) {
            whole.body.append(data, length);
            return true;
        });
        serve(whole, response);
    });
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    listener = std::thread([this] {
        server.listen_after_bind();
        finished = true;
    });
    watchdog = std::thread([this, lifetime] {
        std::unique_lock lock(mutex);
        stopSignal.wait_for(lock, lifetime, [this] { return stopping; });
        lock.unlock();
        server.stop();
    });
    // Bounded wait until it accepts connections.
    for (int i = 0; i < 5000 && !server.is_running() && !finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.is_running();
}

void LoopbackServer::Impl::stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopSignal.notify_all();
    if (watchdog.joinable()) watchdog.join();
    // stop() has no effect before the listener runs, so repeat it (bounded) until it has ended.
    for (int i = 0; i < 500 && listener.joinable() && !finished; ++i) {
        server.stop();
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (listener.joinable()) listener.join();
}

const std::vector<std::string>& LoopbackServer::servedPaths() {
    static const std::vector<std::string> paths{
        "/ss/comsecure.php", "/ss/comgetdata.php", "/ss/comwelcome.php", "/ss/comlogin.php",
        "/ss/comvirtualfolder.php", "/ss/commenu.php", "/ss/speedtester.php", "/ss/special.php",
        // Plain GETs outside the request protocol: the translation service, cache synchronisation.
        "/ss/comtranslator.php", "/sync/inf.php", "/sync/dat.php"};
    return paths;
}

LoopbackServer::LoopbackServer(const TestCa& ca, PeerHandler handler, std::chrono::seconds lifetime)
    : impl_(std::make_unique<Impl>(ca)) {
    impl_->handler = std::move(handler);
    if (!ca.ok() || !impl_->start(lifetime))
        platform::Log::error("Loopback server: cannot serve on 127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
    impl_->stop();
}

bool LoopbackServer::ok() const {
    return impl_->server.is_running();
}

int LoopbackServer::port() const {
    return impl_->port;
}

std::string LoopbackServer::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(impl_->port);
}

void LoopbackServer::setHandler(PeerHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

int LoopbackServer::requestCount(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->counts.find(path);
    return found == impl_->counts.end() ? 0 : found->second;
}

int LoopbackServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->requests.size());
}

std::vector<PeerRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

} // namespace atlas::peer
