#pragma once
// The peer's answers to BROWSE: each browse URL is answered with its framework document, a
// failing status or after a delay, as a test sets it. A URL with no page gets a failing status.
#include "peer/PeerRouter.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace atlas::peer {

class BrowsePages {
  public:
    // Answers BROWSE on `router` from now on; this object must outlive the router's use.
    void install(PeerRouter& router);
    // A whole framework document (root `framework`) or the content of one.
    void page(const std::string& url, std::string frameworkXml);
    void fail(const std::string& url);
    void delay(const std::string& url, std::chrono::milliseconds wait);
    // The decoded "url" of every BROWSE so far, oldest first.
    std::vector<std::string> asked() const;

  private:
    PeerReply answer(const DecodedRequest& request);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> pages_;
    std::map<std::string, std::chrono::milliseconds> delays_;
    std::vector<std::string> asked_;
};

} // namespace atlas::peer
