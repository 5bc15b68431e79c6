/*
 * Cuts one fuzz input into two parts and silences the log.
 */
#include "FuzzInput.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace atlas::fuzz {

TwoParts splitInTwo(std::span<const uint8_t> input) {
    TwoParts parts;
    // Without a full length field both parts stay empty.
    if (input.size() < 4) return parts;
    std::size_t length = 0;
    // Goes from the highest byte down: 2 0 0 0 a b c gives length 2, so the parts are "ab" and
    // "c".
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | input[static_cast<std::size_t>(i)];
    const auto rest = input.subspan(4);
    length = std::min(length, rest.size());
    parts.first.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length));
    parts.second.assign(rest.begin() + static_cast<std::ptrdiff_t>(length), rest.end());
    return parts;
}

namespace {
class DiscardingSink : public platform::LogSink {
  public:
    void write(platform::LogLevel, std::string_view) override {}
};
} // namespace

void quietLog() {
    if (std::getenv("ATLAS_FUZZ_LOG")) return; // for reading what a reproducer does
    // Static, because the log is handed a pointer to it that must outlive this call.
    static DiscardingSink sink;
    platform::Log::setSink(&sink);
}

} // namespace atlas::fuzz
