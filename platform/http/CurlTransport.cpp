/*
 * Runs any number of transfers on one libcurl multi handle, with curl moving them only inside
 * poll(). start() creates a CurlRequest, adds its handle to the set and shares ownership through
 * active_. Each poll() first drops aborted and abandoned requests, then lets curl work, then
 * passes each result to its request.
 */
#include "platform/http/CurlTransport.h"

#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Libcurl's global start happens once per process, however many transports are created.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::error("HTTP: libcurl could not start");
    });
}

// The CA file curl uses by default, so that an extra CA can be added to it rather than replace it.
std::string curlDefaultCaFile() {
    std::string path;
#if LIBCURL_VERSION_NUM >= 0x075400
    if (CURL* probe = curl_easy_init()) {
        char* value = nullptr;
        // The string belongs to the probe handle, so it is copied before the cleanup.
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &value) == CURLE_OK && value != nullptr) path = value;
        curl_easy_cleanup(probe);
    }
#endif
    return path;
}

} // namespace

// Delegating first matters: libcurl is initialised there before curlDefaultCaFile() opens its
// probe handle.
CurlTransport::CurlTransport() : CurlTransport(std::string()) {
    standardCaFile_ = curlDefaultCaFile();
}

CurlTransport::CurlTransport(std::string standardCaFile) : standardCaFile_(std::move(standardCaFile)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) Log::error("HTTP: cannot create the transfer set");
}

CurlTransport::~CurlTransport() {
    for (auto& request : active_) {
        // Handles leave the set before it is cleaned up. Holders may keep their requests longer
        // than the transport, so each is ended here; one already aborted keeps its own error.
        if (multi_ != nullptr) curl_multi_remove_handle(multi_, request->handle());
        request->fail("HTTP transport closed");
    }
    active_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> CurlTransport::start(const HttpRequestSpec& outgoing) {
    auto request = std::make_shared<CurlRequest>(
        outgoing, RunConfig::get(kExtraCaSetting).value_or(std::string()), standardCaFile_);
    // Done this early means the setup failed, and the handle may be null, so it must not be added.
    if (request->done()) return request;
    if (multi_ == nullptr || curl_multi_add_handle(multi_, request->handle()) != CURLM_OK) {
        request->fail("Cannot start the HTTP transfer");
        return request;
    }
    active_.push_back(request);
    return request;
}

void CurlTransport::poll() {
    dropStopped();
    // Also covers a missing multi handle, as start() then puts nothing into active_.
    if (active_.empty()) return;
    int running = 0;
    const CURLMcode code = curl_multi_perform(multi_, &running);
    if (code != CURLM_OK)
        Log::error(std::string("HTTP: transfers could not move on: ") + curl_multi_strerror(code));
    collectFinished();
}

void CurlTransport::dropStopped() {
    auto stopped = [this](const std::shared_ptr<CurlRequest>& request) {
        // Aborted by its holder, or released by everyone but us.
        if (!request->done() && request.use_count() > 1) return false;
        // Must precede the erase, which may destroy the request and its easy handle with it.
        curl_multi_remove_handle(multi_, request->handle());
        return true;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), stopped), active_.end());
}

void CurlTransport::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& request) {
            return request->handle() == message->easy_handle;
        });
        if (found == active_.end()) continue;
        // This copy keeps the request alive after the erase, even if its last outside holder has
        // let go.
        auto request = *found;
        active_.erase(found);
        // The result is read before the handle is removed, because removal invalidates the
        // message.
        request->finish(message->data.result);
        curl_multi_remove_handle(multi_, message->easy_handle);
    }
}

} // namespace platform
