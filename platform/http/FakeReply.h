#pragma once
// A scripted answer of the fake transport: what a transfer gives and after how many polls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FakeReply {
    int status = 200;
    std::vector<uint8_t> body;
    std::string error;       // not empty: the transfer fails with this text
    int framesUntilDone = 1; // polls before it reads as done; 0 or less: done at start

    // A reply with a text body. Never fails.
    static FakeReply text(int status, std::string_view body, int framesUntilDone = 1) {
        return FakeReply{status, std::vector<uint8_t>(body.begin(), body.end()), {}, framesUntilDone};
    }
    // A transfer that fails with `error` and no reply (status 0). Never fails.
    static FakeReply failure(std::string error, int framesUntilDone = 1) {
        return FakeReply{0, {}, std::move(error), framesUntilDone};
    }
};

} // namespace platform
