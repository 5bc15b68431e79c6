#pragma once
// Helpers of the fuzz programs: the input as bytes or text, split into parts, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atlas::fuzz {

inline std::span<const uint8_t> bytesOf(const uint8_t* data, std::size_t size) {
    return {data, size};
}

inline std::string_view textOf(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input in two at a length taken from its first four bytes (little-endian, cut to
// what is there): how a fuzz input carries two files.
struct TwoParts {
    std::vector<uint8_t> first, second;
};
TwoParts splitInTwo(std::span<const uint8_t> input);

// Drops the log so that the fuzzer's own output stays readable; ATLAS_FUZZ_LOG=1 keeps it.
void quietLog();

} // namespace atlas::fuzz
