#include "core/EncUtf8.h"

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

// Index of the first byte that is not part of a well-formed sequence, or `size`.
std::size_t firstInvalid(const uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            uint64_t w;
            std::memcpy(&w, data + i, 8);
            if ((w & 0x8080808080808080ULL) == 0) {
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

} // namespace

std::string Utf8Text(const uint8_t* data, std::size_t size) {
    std::size_t i = firstInvalid(data, size);
    std::string out(reinterpret_cast<const char*>(data), i);
    if (i == size) return out;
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
    return out;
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
