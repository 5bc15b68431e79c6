#include "core/EncUtf8.h"

#include <algorithm>
#include <cstring>

namespace KES::ENC_lib {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `p`, or 0 with `bad` set to the bytes to replace.
std::size_t sequenceLength(const uint8_t* p, const uint8_t* end, std::size_t& bad) {
    uint8_t b = p[0];
    std::size_t len;
    uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        len = 2;
    else if (b == 0xE0)
        len = 3, lo = 0xA0;
    else if (b == 0xED)
        len = 3, hi = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF)
        len = 3;
    else if (b == 0xF0)
        len = 4, lo = 0x90;
    else if (b == 0xF4)
        len = 4, hi = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3)
        len = 4;
    else {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < len; ++i) {
        if (p + i >= end || p[i] < lo || p[i] > hi) {
            bad = i; // the valid prefix is one replaced subpart
            return 0;
        }
        lo = 0x80, hi = 0xBF;
    }
    return len;
}

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

constexpr std::size_t kAsciiBlock = 128;

// Two 64-bit lanes: with the compiler's vector types the block is read by whole registers
// straight from the text, with no copy through the stack.
using Lanes = std::uint64_t __attribute__((vector_size(16)));

Lanes lanesAt(const uint8_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The high bits of `count` blocks from `p`, ORed together.
uint64_t highBits(const uint8_t* p, std::size_t count) {
    Lanes a{}, b{};
    for (const uint8_t* end = p + count * kAsciiBlock; p < end; p += kAsciiBlock) {
        a |= lanesAt(p) | lanesAt(p + 16) | lanesAt(p + 32) | lanesAt(p + 48);
        b |= lanesAt(p + 64) | lanesAt(p + 80) | lanesAt(p + 96) | lanesAt(p + 112);
    }
    const Lanes all = a | b;
    return (all[0] | all[1]) & kHighBits;
}

// True when the block at `p` is all ASCII.
bool asciiBlock(const uint8_t* p) {
    return highBits(p, 1) == 0;
}

// Whole blocks are first taken eight at a time, with one test for the eight.
constexpr std::size_t kBlocksPerRun = 8;
constexpr std::size_t kRunBytes = kBlocksPerRun * kAsciiBlock;

// Eight 64-bit lanes: one register where the processor has 512-bit vectors, two or four elsewhere.
using WideLanes = std::uint64_t __attribute__((vector_size(64)));

// `i` moved past the whole runs of ASCII blocks from there. A clone for each vector width, picked
// when the program starts: a reply's text is mostly such runs.
[[gnu::target_clones("avx512f", "avx2", "default")]] std::size_t
pastAsciiRuns(const uint8_t* data, std::size_t size, std::size_t i) {
    for (; i + kRunBytes <= size; i += kRunBytes) {
        WideLanes a{}, b{};
        for (std::size_t k = 0; k < kRunBytes; k += 2 * sizeof(WideLanes)) {
            WideLanes x, y;
            std::memcpy(&x, data + i + k, sizeof x);
            std::memcpy(&y, data + i + k + sizeof x, sizeof y);
            a |= x;
            b |= y;
        }
        const WideLanes all = a | b;
        std::uint64_t any = 0;
        for (int lane = 0; lane < 8; ++lane)
            any |= all[lane];
        if (any & kHighBits) break;
    }
    return i;
}

// Index of the first byte that is not part of a well-formed sequence, or `size`.
std::size_t firstInvalid(const uint8_t* data, std::size_t size, std::size_t i = 0) {
    while (i < size) {
        i = pastAsciiRuns(data, size, i);
        while (i + kAsciiBlock <= size && asciiBlock(data + i))
            i += kAsciiBlock;
        if (i == size) break;
        if (i + 8 <= size) {
            uint64_t w;
            std::memcpy(&w, data + i, 8);
            if ((w & kHighBits) == 0) {
                i += 8;
                continue;
            }
        }
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        std::size_t len = sequenceLength(data + i, data + size, bad);
        if (len == 0) return i;
        i += len;
    }
    return size;
}

// The text from `i`, the first ill-formed byte, on: each ill-formed subpart replaced.
void appendRepaired(std::string& out, const uint8_t* data, std::size_t i, std::size_t size) {
    out.reserve(size + 16);
    while (i < size) {
        if (data[i] < 0x80) {
            out += static_cast<char>(data[i++]);
            continue;
        }
        std::size_t bad = 0;
        std::size_t len = sequenceLength(data + i, data + size, bad);
        if (len) {
            out.append(reinterpret_cast<const char*>(data + i), len);
            i += len;
        } else {
            out += kReplacement;
            i += bad;
        }
    }
}

} // namespace

std::string Utf8Text(const uint8_t* data, std::size_t size) {
    std::size_t i = firstInvalid(data, size);
    std::string out(reinterpret_cast<const char*>(data), i);
    if (i < size) appendRepaired(out, data, i, size);
    return out;
}

std::string Utf8Text(std::string&& bytes, std::size_t asciiPrefix) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::size_t i = firstInvalid(data, bytes.size(), std::min(asciiPrefix, bytes.size()));
    if (i == bytes.size()) return std::move(bytes);
    std::string out(bytes.data(), i);
    appendRepaired(out, data, i, bytes.size());
    return out;
}

bool IsUtf8Text(const uint8_t* data, std::size_t size) {
    return firstInvalid(data, size) == size;
}

std::size_t AsciiBlocksPrefix(std::string_view text) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t i = 0;
    i = pastAsciiRuns(data, text.size(), i);
    while (i + kAsciiBlock <= text.size() && asciiBlock(data + i))
        i += kAsciiBlock;
    return i;
}

std::string Utf8Text(const Bytes& bytes) {
    return Utf8Text(bytes.data(), bytes.size());
}

std::string AsciiText(const Bytes& bytes) {
    std::string out(bytes.size(), '?');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] < 0x80) out[i] = static_cast<char>(bytes[i]);
    return out;
}

Bytes Utf8Bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

} // namespace KES::ENC_lib
