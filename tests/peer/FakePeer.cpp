#include "peer/FakePeer.h"

namespace atlas::peer {

PeerRequest toPeerRequest(const platform::HttpRequestSpec& outgoing) {
    PeerRequest request;
    request.method = outgoing.method == platform::HttpMethod::Post ? "POST" : "GET";
    std::string_view url = outgoing.url;
    const auto schemeEnd = url.find("://");
    const auto pathStart = url.find('/', schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3);
    std::string_view target =
        pathStart == std::string_view::npos ? std::string_view("/") : url.substr(pathStart);
    target = target.substr(0, target.find('#'));
    request.target = std::string(target);
    const auto question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    request.body.assign(outgoing.body.begin(), outgoing.body.end());
    request.contentType = outgoing.contentType;
    request.headers = outgoing.headers;
    if (!outgoing.contentType.empty()) request.headers.emplace_back("Content-Type", outgoing.contentType);
    if (!outgoing.body.empty() || outgoing.method == platform::HttpMethod::Post)
        request.headers.emplace_back("Content-Length", std::to_string(outgoing.body.size()));
    return request;
}

platform::FakeHandler fakeHandler(PeerHandler handler, int framesUntilDone) {
    return [handler = std::move(handler), framesUntilDone](const platform::HttpRequestSpec& outgoing) {
        const PeerReply reply = handler ? handler(toPeerRequest(outgoing)) : PeerReply::of("", 404);
        platform::FakeReply fake;
        fake.status = reply.status;
        fake.body.assign(reply.body.begin(), reply.body.end());
        fake.framesUntilDone = framesUntilDone;
        return fake;
    };
}

} // namespace atlas::peer
