/*
 * Answers BROWSE requests from a table of pages keyed by URL, which a test fills and changes under
 * the same mutex that the handler takes. A URL with no page gets DataBaseERROR, so failing a URL
 * simply removes its page; a delay is kept apart and applies to either answer.
 */
#include "peer/BrowsePages.h"

#include "peer/ReplyBuilder.h"
#include "peer/ReplyRecords.h"

namespace atlas::peer {

void BrowsePages::install(PeerRouter& router) {
    router.on("BROWSE",
              [this](const DecodedRequest& request, const PeerRequest&) { return answer(request); });
}

void BrowsePages::page(const std::string& url, std::string frameworkXml) {
    std::lock_guard lock(mutex_);
    pages_[url] = std::move(frameworkXml);
}

void BrowsePages::fail(const std::string& url) {
    std::lock_guard lock(mutex_);
    pages_.erase(url);
}

void BrowsePages::delay(const std::string& url, std::chrono::milliseconds wait) {
    std::lock_guard lock(mutex_);
    delays_[url] = wait;
}

std::vector<std::string> BrowsePages::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

namespace {
// The reply holds the framework element; a page given as a whole document gives its content.
std::string ContentOf(const std::string& xml) {
    const std::string open = "<framework>", close = "</framework>";
    // The size test must come before the subtraction: the two tags take 11 + 12 = 23 characters,
    // and a lone "<framework>" would make 11 - 12 wrap round and compare() throw.
    if (xml.rfind(open, 0) == 0 && xml.size() >= open.size() + close.size() &&
        xml.compare(xml.size() - close.size(), close.size(), close) == 0)
        return xml.substr(open.size(), xml.size() - open.size() - close.size());
    return xml;
}
} // namespace

PeerReply BrowsePages::answer(const DecodedRequest& request) {
    const std::string url = request.value("url").value_or("");
    std::lock_guard lock(mutex_);
    // Noted before the lookup, so failing URLs are listed too.
    asked_.push_back(url);
    const auto page = pages_.find(url);
    PeerReply reply = page != pages_.end() ? PeerReply::of(ReplyRecords::framework(ContentOf(page->second)))
                                           : PeerReply::of(ReplyBuilder::statusReply("DataBaseERROR"));
    if (const auto d = delays_.find(url); d != delays_.end()) reply.delay = d->second;
    return reply;
}

} // namespace atlas::peer
