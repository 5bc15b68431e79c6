/*
 * Sets up one libcurl easy handle from a request and gathers its reply. Curl keeps raw pointers to
 * the body, the header list, the error buffer and this object, so they are members and the object
 * must outlive the transfer. While it runs, onWrite and onProgress fill in the body and the
 * expected size. The request ends through finish(), fail() or abort(); each returns at once when
 * done_ is set, so the first outcome stands.
 */
#include "platform/http/CurlRequest.h"

#include "platform/base/Log.h"
#include "platform/http/UrlOrigin.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>

namespace platform {
namespace {

// Non-null even for an empty body: a POST without data would otherwise read standard input.
const char kNoBody[] = "";

// curl_easy_setopt is variadic and converts nothing, so callers must pass the exact type an option
// takes, such as 1L for a long.
template <class T> bool setOption(CURL* easy, CURLoption option, T value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

} // namespace

CurlRequest::CurlRequest(const HttpRequestSpec& outgoing, std::string extraCaFile, std::string standardCaFile)
    : url_(outgoing.url), method_(outgoing.method == HttpMethod::Post ? "POST" : "GET"),
      extraCaFile_(std::move(extraCaFile)), standardCaFile_(std::move(standardCaFile)) {
    easy_ = curl_easy_init();
    if (easy_ == nullptr) {
        fail("Cannot create an HTTP transfer");
        return;
    }
    if (!configure(outgoing)) fail("Cannot configure the HTTP transfer");
}

CurlRequest::~CurlRequest() {
    // The handle goes before the header list it refers to.
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

bool CurlRequest::configure(const HttpRequestSpec& outgoing) {
    for (const auto& [name, value] : outgoing.headers)
        headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    if (!outgoing.contentType.empty())
        headers_ = curl_slist_append(headers_, ("Content-Type: " + outgoing.contentType).c_str());
    // No "100-continue" round trip: servers that ignore it would stall every larger form.
    headers_ = curl_slist_append(headers_, "Expect:");

    // After the first refused option ok stays false and the remaining ones are skipped.
    bool ok = setOption(easy_, CURLOPT_URL, url_.c_str());
    ok = ok && setOption(easy_, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    ok = ok && setOption(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
#endif
    ok = ok && setOption(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    ok = ok && setOption(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    ok = ok && setOption(easy_, CURLOPT_ERRORBUFFER, errorDetail_);
    ok = ok && setOption(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::onWrite);
    ok = ok && setOption(easy_, CURLOPT_WRITEDATA, static_cast<void*>(this));
    ok = ok && setOption(easy_, CURLOPT_XFERINFOFUNCTION, &CurlRequest::onProgress);
    ok = ok && setOption(easy_, CURLOPT_XFERINFODATA, static_cast<void*>(this));
    // Curl calls the progress function only with NOPROGRESS at 0; otherwise expectedBytes_ would
    // stay 0.
    ok = ok && setOption(easy_, CURLOPT_NOPROGRESS, 0L);
    ok = ok && setOption(easy_, CURLOPT_HTTPHEADER, headers_);
    if (!ok) return false;
    configureBody(outgoing);
    configureTrust();
    return true;
}

void CurlRequest::configureBody(const HttpRequestSpec& outgoing) {
    // Copied because POSTFIELDS stores only the pointer; the caller's spec may be gone while curl
    // still sends.
    sendBody_ = outgoing.body;
    const char* data = sendBody_.empty() ? kNoBody : reinterpret_cast<const char*>(sendBody_.data());
    const auto size = static_cast<curl_off_t>(sendBody_.size());
    if (outgoing.method == HttpMethod::Post) {
        setOption(easy_, CURLOPT_POST, 1L);
    } else if (!sendBody_.empty()) {
        // A GET that still carries its body.
        setOption(easy_, CURLOPT_CUSTOMREQUEST, "GET");
    } else {
        setOption(easy_, CURLOPT_HTTPGET, 1L);
        return;
    }
    // The explicit size lets a body contain zero bytes, where curl would otherwise stop at the
    // first one. POSTFIELDS also makes the transfer a POST, which is why a GET with a body sets
    // its verb through CUSTOMREQUEST.
    setOption(easy_, CURLOPT_POSTFIELDSIZE_LARGE, size);
    setOption(easy_, CURLOPT_POSTFIELDS, data);
}

void CurlRequest::configureTrust() {
    if (extraCaFile_.empty()) return;
    // The extra file is curl's own CA file, so connections made under different trust are
    // never shared; the standard authorities are added back when each connection starts.
    setOption(easy_, CURLOPT_CAINFO, extraCaFile_.c_str());
#if LIBCURL_VERSION_NUM >= 0x075700
    // A shared store would keep the extra authority after the setting is gone.
    setOption(easy_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
#endif
    if (standardCaFile_.empty()) return;
    setOption(easy_, CURLOPT_SSL_CTX_FUNCTION, &CurlRequest::onSslContext);
    setOption(easy_, CURLOPT_SSL_CTX_DATA, static_cast<void*>(this));
}

// 50 of 200 expected bytes read as 0.25, and 0 is returned while the size is unknown. A failed or
// aborted request keeps the fraction it had reached.
float CurlRequest::progress() const {
    if (done_ && error_.empty()) return 1.0f;
    if (expectedBytes_ <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(body_.size()) / static_cast<float>(expectedBytes_));
}

// Only marks the request. CurlTransport takes the handle out at its next poll(), before curl runs
// again.
void CurlRequest::abort() {
    if (done_) return;
    error_ = kHttpAbortedError;
    done_ = true;
}

void CurlRequest::finish(CURLcode code) {
    if (done_) return;
    // Read before the outcome is judged, so a transfer that breaks off after the response headers
    // still reports their status; without a response it is 0.
    long status = 0;
    if (easy_ != nullptr) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    status_ = static_cast<int>(status);
    if (code == CURLE_OK) {
        done_ = true;
        return;
    }
    // A refused chunk reaches here as curl's general write error, so tooLarge_ supplies the real
    // cause.
    fail(tooLarge_ ? "Reply larger than " + std::to_string(kMaxReplyBytes) + " bytes"
                   : curl_easy_strerror(code));
}

void CurlRequest::fail(const std::string& error) {
    if (done_) return;
    error_ = error;
    done_ = true;
    std::string line = "HTTP " + method_ + " " + urlOrigin(url_) + " failed: " + error_;
    std::string detail(errorDetail_);
    // Curl's detail may quote the URL, so it is left out of the log when it contains the whole URL
    // or the query. For "?k=v" the text looked for is "k=v"; a bare trailing '?' is excluded
    // because an empty string would be found in every detail.
    const auto queryStart = url_.find('?');
    const bool leaksQuery = queryStart != std::string::npos && queryStart + 1 < url_.size() &&
                            detail.find(url_.substr(queryStart + 1)) != std::string::npos;
    if (!detail.empty() && !leaksQuery && detail.find(url_) == std::string::npos) line += " (" + detail + ")";
    Log::warning(line);
}

size_t CurlRequest::onWrite(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<CurlRequest*>(self);
    const size_t bytes = size * count;
    // The chunk is refused whole, so body_ never exceeds the limit, while a reply of exactly
    // kMaxReplyBytes passes. Returning fewer bytes than given makes curl end the transfer.
    if (request->body_.size() + bytes > kMaxReplyBytes) {
        request->tooLarge_ = true;
        return 0;
    }
    request->body_.insert(request->body_.end(), data, data + bytes);
    return bytes;
}

int CurlRequest::onProgress(void* self, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    // Curl gives 0 while it does not know the size. Returning anything but 0 from here would abort
    // the transfer.
    static_cast<CurlRequest*>(self)->expectedBytes_ = total;
    return 0;
}

CURLcode CurlRequest::onSslContext(CURL*, void* sslContext, void* self) {
    auto* request = static_cast<CurlRequest*>(self);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (store == nullptr || X509_STORE_load_file(store, request->standardCaFile_.c_str()) != 1) {
        // OpenSSL's error queue belongs to the thread, so an entry left here could be taken for a
        // failure of the connection itself. The handshake then goes on without the standard file.
        ERR_clear_error();
        Log::warning("HTTP: the standard certificate authorities could not be added beside the extra one");
    }
    return CURLE_OK;
}

} // namespace platform
