#include "core/EncBase64.h"

#include "core/EncUtf8.h"
#include "platform/base/Result.h"

#include <array>

namespace KES::ENC_lib {
namespace {

constexpr uint32_t kBad = 0x01FFFFFF;

// Four tables that place one character's six bits directly at their place in a 24-bit group,
// so that one quad decodes with four look-ups and three ORs; any bad character sets bit 24.
struct DecodeTables {
    std::array<uint32_t, 256> d0{}, d1{}, d2{}, d3{};
    constexpr DecodeTables() {
        for (int i = 0; i < 256; ++i)
            d0[i] = d1[i] = d2[i] = d3[i] = kBad;
        for (uint32_t v = 0; v < 64; ++v) {
            auto c = static_cast<uint8_t>(base64Characters[v]);
            // out0 = v0<<2 | v1>>4; out1 = (v1&15)<<4 | v2>>2; out2 = (v2&3)<<6 | v3
            d0[c] = v << 2;
            d1[c] = ((v >> 4) & 0x03) | ((v & 0x0F) << 12);
            d2[c] = ((v >> 2) & 0x0F) << 8 | ((v & 0x03) << 22);
            d3[c] = v << 16;
        }
    }
};
constexpr DecodeTables kTables;

inline uint32_t quad(const uint8_t* p) {
    return kTables.d0[p[0]] | kTables.d1[p[1]] | kTables.d2[p[2]] | kTables.d3[p[3]];
}

inline void put3(uint8_t* out, uint32_t x) {
    out[0] = static_cast<uint8_t>(x);
    out[1] = static_cast<uint8_t>(x >> 8);
    out[2] = static_cast<uint8_t>(x >> 16);
}

bool isSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

const std::string kBadChar = "not valid Base64: a character outside the alphabet or misplaced padding";
const std::string kBadLength = "not valid Base64: the length is not a multiple of 4";

// Decodes text that holds no white space into `out`, resized to the decoded size (the storage
// of a reused buffer is kept); the error, or nullptr. Into bytes, or straight into a string for
// text. `ascii`, when given, is set true only when no decoded byte has its high bit set (false
// may still be ASCII).
template <class Out>
const std::string* decodeCompactInto(const uint8_t* p, std::size_t n, Out& out, bool* ascii = nullptr) {
    if (n % 4 != 0) {
        out.clear();
        return &kBadLength;
    }
    if (ascii) *ascii = true;
    if (n == 0) {
        out.clear();
        return nullptr;
    }
    std::size_t full = n / 4 - 1; // quads before the last one, which may hold padding
    std::size_t pad = (p[n - 1] == '=') + (p[n - 1] == '=' && p[n - 2] == '=');
    out.resize(full * 3 + 3 - pad); // every byte is written below: a reused buffer is not cleared first
    uint32_t bad = 0;
    auto* o = reinterpret_cast<uint8_t*>(out.data());
    for (std::size_t q = 0; q < full; ++q, p += 4, o += 3) {
        uint32_t x = quad(p);
        bad |= x;
        put3(o, x);
    }
    uint8_t last[4] = {p[0], p[1], pad == 2 ? uint8_t('A') : p[2], pad >= 1 ? uint8_t('A') : p[3]};
    uint32_t x = quad(last);
    bad |= x;
    if (bad & 0xFF000000u) {
        out.clear();
        return &kBadChar;
    }
    if (ascii) *ascii = (bad & 0x00808080u) == 0;
    for (std::size_t i = 0; i < 3 - pad; ++i)
        o[i] = static_cast<uint8_t>(x >> (8 * i));
    return nullptr;
}

// The same, skipping white space: the rare text with spaces in it is compacted and decoded once
// more.
template <class Out> const std::string* decodeInto(std::string_view base64, Out& out, bool* ascii = nullptr) {
    auto* p = reinterpret_cast<const uint8_t*>(base64.data());
    const std::string* first = decodeCompactInto(p, base64.size(), out, ascii);
    if (!first) return nullptr;
    std::string compact;
    compact.reserve(base64.size());
    bool skipped = false;
    for (char c : base64) {
        if (isSkippedSpace(c))
            skipped = true;
        else
            compact += c;
    }
    if (!skipped) return first;
    return decodeCompactInto(reinterpret_cast<const uint8_t*>(compact.data()), compact.size(), out, ascii);
}

template <class Out> platform::Result<Out> decodeAs(std::string_view base64, bool* ascii = nullptr) {
    Out out;
    if (const std::string* error = decodeInto(base64, out, ascii))
        return platform::Result<Out>::failure(*error);
    return platform::Result<Out>::success(std::move(out));
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string Base64Encode(const uint8_t* data, std::size_t size) {
    std::string out((size + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3, o += 4) {
        uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    if (std::size_t rest = size - i) {
        uint32_t v = uint32_t(data[i]) << 16 | (rest == 2 ? uint32_t(data[i + 1]) << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::string Base64Encode(const Bytes& bytes) {
    return Base64Encode(bytes.data(), bytes.size());
}

platform::Result<Bytes> Base64Decode(std::string_view base64) {
    return decodeAs<Bytes>(base64);
}

platform::Result<std::size_t> Base64DecodeInto(std::string_view base64, Bytes& out) {
    if (const std::string* error = decodeInto(base64, out))
        return platform::Result<std::size_t>::failure(*error);
    return platform::Result<std::size_t>::success(out.size());
}

std::string UTF8ToBase64(std::string_view utf8_string) {
    return Base64Encode(reinterpret_cast<const uint8_t*>(utf8_string.data()), utf8_string.size());
}

std::string StrTo64String(std::string_view str) {
    return UTF8ToBase64(str);
}

platform::Result<std::string> Base64ToUTF8(std::string_view base64_string) {
    // Decoded into the string itself, which well-formed text keeps uncopied.
    // Text whose bytes are all ASCII is well-formed as it stands.
    bool ascii = false;
    auto text = decodeAs<std::string>(base64_string, &ascii);
    if (!text || ascii) return text;
    return platform::Result<std::string>::success(Utf8Text(std::move(text.value)));
}

platform::Result<std::string> Base64ToASCII(std::string_view base64_string) {
    auto bytes = Base64Decode(base64_string);
    if (!bytes) return platform::Result<std::string>::failure(bytes.error);
    return platform::Result<std::string>::success(AsciiText(bytes.value));
}

bool IsBase64String(std::string_view s) {
    if (s.empty() || s.size() % 4 != 0) return false;
    std::size_t end = s.size();
    std::size_t pads = 0;
    while (end > 0 && s[end - 1] == '=' && pads < 3)
        --end, ++pads;
    for (std::size_t i = 0; i < end; ++i)
        if (kTables.d0[static_cast<uint8_t>(s[i])] == kBad) return false;
    return true;
}

bool IsBase64Char(char c) {
    return base64Characters.find(c) != std::string_view::npos;
}

} // namespace KES::ENC_lib
