#pragma once
// What the server side of the protocol sees of one request and what it answers, the same for the
// loopback HTTPS server and for the fake transport.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atlas::peer {

struct PeerRequest {
    std::string method; // "GET" or "POST"
    std::string path;   // e.g. "/ss/comgetdata.php"
    std::string query;  // the raw text after "?", "" when none
    std::string target; // path and query as sent (its length is the address length the server sees)
    std::string body;   // raw; the loopback server does not read a GET's body (see Content-Length)
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that name (case-insensitive), "" when none.
    std::string header(std::string_view name) const;
};

struct PeerReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // The loopback server waits this long before answering (at most 10 s); the fake ignores it.
    std::chrono::milliseconds delay{0};

    static PeerReply of(std::string body, int status = 200) {
        PeerReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
};

// Called on the server's worker threads: it must be safe to call from several threads at once.
using PeerHandler = std::function<PeerReply(const PeerRequest&)>;

} // namespace atlas::peer
