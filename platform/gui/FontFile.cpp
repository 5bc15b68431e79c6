/*
 * Walks the tables of a font file and gives a verdict with a reason. Each step returns a string
 * that is empty on success, and the first reason found ends the chain. The steps share one `Font`
 * record: the early ones fill in table places, counts and the chosen character map, and the later
 * ones read through it, so their order matters. The last step turns each wanted code point into a
 * glyph, checks that glyph's outline along with the parts it is built from, and adds up the pixels
 * it would cover.
 */
#include "platform/gui/FontFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

using Check = Result<bool>;
using u64 = std::uint64_t;

// Atlas pixels that the baked glyphs of one font may cover in all (a text font of Latin
// scripts needs about four million), and the longest side of one baked glyph (the atlas is
// 2048 pixels wide).
constexpr double kMaxBakedPixels = 12.0 * 1024 * 1024;
constexpr double kMaxGlyphSide = 1024;
// How deep composite glyphs may nest; real fonts nest one or two levels.
constexpr int kMaxCompositeDepth = 8;

// Big-endian reads of a file that is checked before every read.
class Bytes {
  public:
    // Keeps only a view, so the file's bytes must outlive this object and the `Font` that holds
    // it.
    explicit Bytes(std::span<const unsigned char> bytes) : b_(bytes) {}
    // Compares `count` with what is left after `at`, because `at + count` could wrap around for
    // huge values. The first test keeps the subtraction from going below zero.
    bool has(u64 at, u64 count) const { return at <= b_.size() && count <= b_.size() - at; }
    std::uint8_t u8(u64 at) const { return b_[at]; }
    std::uint16_t u16(u64 at) const { return static_cast<std::uint16_t>((b_[at] << 8) | b_[at + 1]); }
    std::int16_t s16(u64 at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(u64 at) const { return (std::uint32_t{u16(at)} << 16) | u16(at + 2); }

  private:
    std::span<const unsigned char> b_;
};

struct Table {
    u64 offset = 0;
    u64 length = 0;
};

// Offsets in here count from the start of the file unless a comment says otherwise. A field may be
// used only after the step that fills it has succeeded.
struct Font {
    explicit Font(std::span<const unsigned char> bytes) : b(bytes) {}
    Bytes b;
    Table cmap, head, hhea, hmtx, loca, glyf, maxp;
    int numGlyphs = 0;
    bool longOffsets = false;
    int ascent = 0, descent = 0;
    int longMetrics = 0;
    u64 charMap = 0;    // the character map the reader picks, from the file's start
    u64 charMapEnd = 0; // the end of the cmap table
};

std::string readDirectory(Font& f) {
    const Bytes& b = f.b;
    if (!b.has(0, 12)) return "too short for a font";
    const std::uint32_t version = b.u32(0);
    if (version == 0x74746366) return "a font collection, not one font";
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
    const u64 count = b.u16(4);
    // The header takes 12 bytes and each record 16, so 10 tables end the directory at byte 172.
    // The count has 16 bits, so this cannot overflow.
    const u64 directoryEnd = 12 + 16 * count;
    if (!b.has(0, directoryEnd)) return "the table directory runs past the end of the file";
    // Pairs each tag with the field that receives its table. The position in this array is also
    // the index into `found`.
    const std::array<std::pair<std::uint32_t, Table*>, 7> wanted{{{0x636d6170, &f.cmap},
                                                                  {0x68656164, &f.head},
                                                                  {0x68686561, &f.hhea},
                                                                  {0x686d7478, &f.hmtx},
                                                                  {0x6c6f6361, &f.loca},
                                                                  {0x676c7966, &f.glyf},
                                                                  {0x6d617870, &f.maxp}}};
    std::array<bool, 7> found{};
    for (u64 i = 0; i < count; ++i) {
        const u64 record = 12 + 16 * i;
        const Table table{b.u32(record + 8), b.u32(record + 12)};
        for (std::size_t w = 0; w < wanted.size(); ++w) {
            // A second record with the same tag is passed over without a check, since its table is
            // not used. Tables with other tags are not checked either.
            if (found[w] || b.u32(record) != wanted[w].first) continue; // the reader takes the first
            if (table.offset < directoryEnd || !b.has(table.offset, table.length))
                return "a table lies outside the file";
            *wanted[w].second = table;
            found[w] = true;
        }
    }
    for (bool present : found)
        if (!present) return "a table that TrueType outlines need is missing";
    return {};
}

std::string readMetrics(Font& f) {
    const Bytes& b = f.b;
    // Each minimum covers the furthest field read below: byte 50 of `head`, byte 4 of `maxp` and
    // byte 34 of `hhea`, two bytes each.
    if (f.head.length < 54 || f.maxp.length < 6 || f.hhea.length < 36) return "a header table is cut short";
    const int locFormat = b.s16(f.head.offset + 50);
    if (locFormat != 0 && locFormat != 1) return "unknown glyph location format";
    f.longOffsets = locFormat == 1;
    f.numGlyphs = b.u16(f.maxp.offset + 4);
    if (f.numGlyphs == 0) return "no glyphs";
    f.ascent = b.s16(f.hhea.offset + 4);
    f.descent = b.s16(f.hhea.offset + 6);
    // The difference later divides the pixel size in checkGlyphs, so it must not be zero. The
    // descent is normally negative: 1900 and -500 give a height of 2400.
    if (f.ascent - f.descent <= 0) return "the line height is not positive";
    f.longMetrics = b.u16(f.hhea.offset + 34);
    if (f.longMetrics == 0) return "no horizontal metrics";
    // Glyphs past the long metrics have an entry of two bytes instead of four. With 1000 glyphs
    // and 990 long metrics the table needs 4 * 990 + 2 * 10 = 3980 bytes.
    const u64 shortMetrics = f.numGlyphs > f.longMetrics ? u64(f.numGlyphs - f.longMetrics) : 0;
    if (f.hmtx.length < 4 * u64(f.longMetrics) + 2 * shortMetrics)
        return "the horizontal metrics are cut short";
    return {};
}

// Gives a glyph's start, counted from the start of `glyf`. Short entries hold half the offset, so
// a stored 150 means byte 300. `index` may equal `numGlyphs`, because the list has one entry more
// than there are glyphs.
u64 glyphLocation(const Font& f, int index) {
    const u64 at = f.loca.offset;
    return f.longOffsets ? f.b.u32(at + 4 * u64(index)) : 2 * u64(f.b.u16(at + 2 * u64(index)));
}

// Once this passes, every glyph's end is at or after its start and inside `glyf`. The later size
// checks subtract the two as unsigned numbers and depend on that.
std::string checkLocations(const Font& f) {
    if (f.loca.length < u64(f.numGlyphs + 1) * (f.longOffsets ? 4 : 2))
        return "the glyph locations are cut short";
    u64 previous = 0;
    // Runs up to and including `numGlyphs`, whose entry is the end of the last glyph. Equal
    // neighbours are allowed and mean a glyph without an outline.
    for (int i = 0; i <= f.numGlyphs; ++i) {
        const u64 at = glyphLocation(f, i);
        if (at < previous || at > f.glyf.length)
            return "the glyph locations are out of order or outside the glyphs";
        previous = at;
    }
    return {};
}

// The character map the reader uses: the last Unicode one listed.
std::string pickCharMap(Font& f) {
    const Bytes& b = f.b;
    const u64 at = f.cmap.offset;
    if (f.cmap.length < 4) return "the character map is cut short";
    const u64 count = b.u16(at + 2);
    if (4 + 8 * count > f.cmap.length) return "the character map's records are cut short";
    // Offsets here count from the start of the cmap table. Zero can stand for "none found",
    // because the table's own header lies there.
    u64 picked = 0;
    for (u64 i = 0; i < count; ++i) {
        const u64 record = at + 4 + 8 * i;
        const int platformId = b.u16(record), encoding = b.u16(record + 2);
        if (platformId == 0 || (platformId == 3 && (encoding == 1 || encoding == 10)))
            picked = b.u32(record + 4);
    }
    // The two bytes asked for are the format number, which checkCharMap reads without a further
    // test.
    if (picked == 0 || picked + 2 > f.cmap.length) return "no Unicode character map";
    f.charMap = at + picked;
    f.charMapEnd = at + f.cmap.length;
    return {};
}

// Tests a read against the end of the whole cmap table, not the end of the chosen map. Both bounds
// on `at` come first, so the subtraction cannot wrap.
bool inMap(const Font& f, u64 at, u64 count) {
    return at >= f.charMap && at <= f.charMapEnd && count <= f.charMapEnd - at;
}

std::string checkSegmentMap(const Font& f) {
    const Bytes& b = f.b;
    const u64 m = f.charMap;
    if (!inMap(f, m, 14)) return "the character map is cut short";
    // The file stores twice the number of segments. The search values at bytes 8 and 12 are
    // doubled in the same way.
    const int segments = b.u16(m + 6) >> 1;
    // The header takes 14 bytes, a gap 2, and the four arrays 2 bytes per segment each.
    if (segments == 0 || !inMap(f, m, 16 + 8 * u64(segments)))
        return "the character map's segments are cut short";
    // Finds the largest power of two that fits the segment count, and its exponent. For 39
    // segments that is 32 and 5, which leaves 39 - 32 = 7. segmentGlyph steers its search by the
    // file's own copies of these numbers, so wrong ones would lead it outside the arrays.
    int range = 1, selector = 0;
    while (range * 2 <= segments) {
        range *= 2;
        ++selector;
    }
    if ((b.u16(m + 8) >> 1) != range || b.u16(m + 10) != selector || (b.u16(m + 12) >> 1) != segments - range)
        return "the character map's search values do not fit its segments";
    // Starts below zero so that a first segment ending at 0 is accepted.
    int previous = -1;
    for (int s = 0; s < segments; ++s) {
        const int end = b.u16(m + 14 + 2 * u64(s));
        if (end <= previous) return "the character map's segments are out of order";
        previous = end;
    }
    // With the last end at 0xFFFF, every 16-bit code point has a segment that ends at or after it,
    // so the search always has something to find.
    if (previous != 0xFFFF) return "the character map's last segment does not end at U+FFFF";
    return {};
}

std::string checkCharMap(const Font& f) {
    const Bytes& b = f.b;
    const u64 m = f.charMap;
    switch (b.u16(m)) {
    case 0:
        // The short test comes first, because the map's length is itself read from those six
        // bytes.
        return inMap(f, m, 6) && inMap(f, m, b.u16(m + 2)) ? "" : "the character map is cut short";
    case 6:
        return inMap(f, m, 10) && inMap(f, m, 10 + 2 * u64(b.u16(m + 8))) ? ""
                                                                          : "the character map is cut short";
    case 4:
        return checkSegmentMap(f);
    case 12:
    case 13:
        // The group count has 32 bits, so it is widened before the multiplication, which would
        // otherwise wrap and let a huge count pass.
        return inMap(f, m, 16) && inMap(f, m, 16 + 12 * u64(b.u32(m + 12)))
                   ? ""
                   : "the character map is cut short";
    default:
        return "a character map of format " + std::to_string(b.u16(m)) + " cannot be read";
    }
}

// The glyph of `c` as the reader finds it; -1 when the lookup would read outside the map.
long segmentGlyph(const Font& f, unsigned c) {
    const Bytes& b = f.b;
    const u64 m = f.charMap;
    // A binary search for the first segment whose end is at or after `c`. It relies on the
    // ascending ends and the search values that checkSegmentMap has verified.
    const u64 segments = b.u16(m + 6) >> 1;
    u64 range = b.u16(m + 8) >> 1;
    const u64 shift = b.u16(m + 12) >> 1;
    const u64 ends = m + 14;
    u64 search = ends;
    // The halving below covers only `range` entries, so it starts either at the front or `shift`
    // entries in. With 39 segments it searches entries 0 to 31 or 7 to 38, and together these
    // cover them all.
    if (c >= b.u16(search + shift * 2)) search += shift * 2;
    // Steps back one entry, so that `search` stays just before the answer throughout the loop. The
    // step forward after the loop undoes this.
    search -= 2;
    for (int selector = b.u16(m + 10); selector > 0; --selector) {
        range >>= 1;
        if (c > b.u16(search + range * 2)) search += range * 2;
    }
    search += 2;
    const u64 item = (search - ends) >> 1;
    if (item >= segments || c > b.u16(ends + 2 * item)) return -1;
    const unsigned start = b.u16(m + 16 + 2 * segments + 2 * item);
    // `c` falls in the gap before this segment, so the font has no glyph for it.
    if (c < start) return 0;
    const u64 rangeOffsetAt = m + 16 + 6 * segments + 2 * item;
    const unsigned offset = b.u16(rangeOffsetAt);
    // The sum is cut to 16 bits on purpose, so a delta may wrap around. Code point 65 with a delta
    // of -29 gives glyph 36.
    if (offset == 0) return static_cast<std::uint16_t>(c + unsigned(b.s16(m + 16 + 4 * segments + 2 * item)));
    // The offset counts from the place where it is stored, not from the start of the map. It can
    // point anywhere ahead, which is why the result is tested before the read.
    const u64 at = rangeOffsetAt + offset + 2 * u64(c - start);
    return inMap(f, at, 2) ? long(b.u16(at)) : -1;
}

long groupGlyph(const Font& f, unsigned c) {
    const Bytes& b = f.b;
    const u64 m = f.charMap;
    long low = 0, high = long(b.u32(m + 12));
    // The groups still in question are those from `low` up to but not including `high`. `mid`
    // therefore stays below the count that checkCharMap measured, and each read lies inside the
    // map.
    while (low < high) {
        const long mid = low + ((high - low) >> 1);
        const u64 group = m + 16 + 12 * u64(mid);
        if (c < b.u32(group)) {
            high = mid;
        } else if (c > b.u32(group + 4)) {
            low = mid + 1;
        } else {
            const u64 first = b.u32(group + 8);
            // Format 12 counts upwards through the group and format 13 gives all its code points
            // one glyph. For a group from 32 to 126 with first glyph 3, code point 65 gives 36 in
            // format 12 and 3 in format 13.
            return long(b.u16(m) == 12 ? first + (c - b.u32(group)) : first);
        }
    }
    return 0;
}

// Returns 0 for a code point that is not mapped. The map must have passed checkCharMap, since
// apart from one case in segmentGlyph the reads here are not tested again.
long glyphOf(const Font& f, unsigned c) {
    const Bytes& b = f.b;
    const u64 m = f.charMap;
    switch (b.u16(m)) {
    case 0:
        // The stored length includes the six header bytes, so a length of 262 covers code points 0
        // to 255.
        return c + 6 < b.u16(m + 2) ? long(b.u8(m + 6 + c)) : 0;
    case 6: {
        const unsigned first = b.u16(m + 6), count = b.u16(m + 8);
        return c >= first && c < first + count ? long(b.u16(m + 10 + 2 * u64(c - first))) : 0;
    }
    case 4:
        return segmentGlyph(f, c);
    default:
        return groupGlyph(f, c);
    }
}

struct Outline {
    u64 at = 0, end = 0; // the glyph's bytes, from the file's start
    bool empty() const { return at == end; }
};

// The end is the start of the next glyph. The extra entry in the location list makes this work for
// the last glyph too.
Outline outlineOf(const Font& f, int glyph) {
    return {f.glyf.offset + glyphLocation(f, glyph), f.glyf.offset + glyphLocation(f, glyph + 1)};
}

// The flags of a simple glyph's points, read as the reader does; `p` moves past them.
std::string readFlags(const Bytes& b, u64& p, u64 end, std::vector<std::uint8_t>& flags) {
    std::uint8_t flag = 0, repeat = 0;
    for (auto& out : flags) {
        if (repeat == 0) {
            if (p >= end) return "cut short";
            flag = b.u8(p++);
            // This bit says that the next byte tells how many further points share the flag. The
            // bytes 9 and 3 describe four points with flag 9.
            if (flag & 8) {
                if (p >= end) return "cut short";
                repeat = b.u8(p++);
            }
        } else {
            --repeat;
        }
        out = flag;
    }
    return {};
}

// Reads the coordinates of one axis as the reader does: short ones (`shortBit`) take a byte
// whose sign is `sameBit`, others two bytes unless `sameBit` repeats the last. `reach` becomes
// the largest distance from 0, as the reader holds coordinates (16 bits).
std::string readCoordinates(const Bytes& b, u64& p, u64 end, const std::vector<std::uint8_t>& flags,
                            int shortBit, int sameBit, double& reach) {
    // Coordinates are stored as differences from the point before, so this sum carries on across
    // contours.
    std::int32_t value = 0;
    for (auto flag : flags) {
        if (flag & shortBit) {
            if (p + 1 > end) return "cut short";
            const int delta = b.u8(p++);
            value += (flag & sameBit) ? delta : -delta;
        } else if (!(flag & sameBit)) {
            if (p + 2 > end) return "cut short";
            value += b.s16(p);
            p += 2;
        }
        // The sum is cut to 16 bits before it is measured: 40000 becomes -25536 and counts as
        // 25536.
        reach = std::max(reach, std::abs(double(static_cast<std::int16_t>(value))));
    }
    return {};
}

// How far from 0 an outline's points lie, across and up.
struct Reach {
    double x = 0, y = 0;
};

// `contours` must be above zero, because the last entry of the list is used below. The glyph's
// first 10 bytes, already checked by the caller, are skipped.
std::string checkSimple(const Font& f, const Outline& o, int contours, Reach& reach) {
    const Bytes& b = f.b;
    const u64 ends = o.at + 10;
    if (ends + 2 * u64(contours) + 2 > o.end) return "cut short";
    std::vector<int> last(static_cast<std::size_t>(contours));
    for (int k = 0; k < contours; ++k) {
        last[std::size_t(k)] = b.u16(ends + 2 * u64(k));
        // Strictly rising ends mean that each contour has at least one point and that the last
        // entry gives the number of points.
        if (k > 0 && last[std::size_t(k)] <= last[std::size_t(k - 1)]) return "contours out of order";
    }
    u64 p = ends + 2 * u64(contours);
    // Steps over the instructions and the two bytes that hold their length. The test above left
    // room for those two bytes, and the one below catches a length that leads past the glyph.
    p += 2 + b.u16(p);
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(last.back() + 1));
    if (p > o.end) return "cut short";
    if (auto why = readFlags(b, p, o.end, flags); !why.empty()) return why;
    // A contour that starts off the curve takes its second point as well.
    for (int k = 0, first = 0; k < contours; first = last[std::size_t(k)] + 1, ++k)
        if (!(flags[std::size_t(first)] & 1) && last[std::size_t(k)] == first) return "a one-point curve";
    // All x coordinates come before the first y coordinate, so `p` must run through this call
    // before the next one starts.
    if (auto why = readCoordinates(b, p, o.end, flags, 2, 16, reach.x); !why.empty()) return why;
    return readCoordinates(b, p, o.end, flags, 4, 32, reach.y);
}

// A composite part's placement: the reader's 2 by 2 matrix, then the offset.
struct Placement {
    double m[6] = {1, 0, 0, 1, 0, 0};
};

// Reads a part's offset and matrix as the reader does; `p` moves past them.
Placement readPlacement(const Bytes& b, u64& p, int flags) {
    // Has no end to test against, so the caller must first make sure that the bytes for these
    // flags are there.
    Placement t;
    if (flags & 1) {
        t.m[4] = b.s16(p);
        t.m[5] = b.s16(p + 2);
        p += 4;
    } else {
        t.m[4] = static_cast<std::int8_t>(b.u8(p));
        t.m[5] = static_cast<std::int8_t>(b.u8(p + 1));
        p += 2;
    }
    // Fixed-point numbers in which 16384 means 1, so 8192 gives 0.5 and 24576 gives 1.5.
    const auto f2dot14 = [&](u64 at) { return b.s16(at) / 16384.0; };
    if (flags & 8) {
        t.m[0] = t.m[3] = f2dot14(p);
        p += 2;
    } else if (flags & 0x40) {
        t.m[0] = f2dot14(p);
        t.m[3] = f2dot14(p + 2);
        p += 4;
    } else if (flags & 0x80) {
        for (int k = 0; k < 4; ++k)
            t.m[k] = f2dot14(p + 2 * u64(k));
        p += 8;
    }
    return t;
}

// Where the reader puts a part's points: it scales each axis by the length of a matrix column.
Reach placedReach(const Placement& t, const Reach& part) {
    const double* m = t.m;
    // The result is an upper bound, since the absolute values add up as if every term pulled the
    // same way. With a scale of 0.5 on both axes, a reach of 1000 and an offset of 200, it gives
    // 0.5 * (0.5 * 1000 + 200) = 350.
    const double across = std::sqrt(m[0] * m[0] + m[1] * m[1]), up = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    return {across * (std::abs(m[0]) * part.x + std::abs(m[2]) * part.y + std::abs(m[4])),
            up * (std::abs(m[1]) * part.x + std::abs(m[3]) * part.y + std::abs(m[5]))};
}

// Glyph checks, each glyph once: how deeply composite glyphs nest below each glyph checked,
// and how far its points lie.
struct Glyphs {
    // Values of `nesting` below zero are states, and values from zero up are the depth of a
    // finished glyph. A glyph without parts has depth 0.
    static constexpr int kUnchecked = -1, kChecking = -2;
    const Font& f;
    std::vector<int> nesting;
    std::vector<Reach> reach;
    std::string check(int glyph);
    std::string checkComposite(const Outline& o, int& depth, Reach& whole);
};

std::string Glyphs::checkComposite(const Outline& o, int& depth, Reach& whole) {
    const Bytes& b = f.b;
    u64 p = o.at + 10;
    for (bool more = true; more;) {
        if (p + 4 > o.end) return "cut short";
        const int flags = b.u16(p), part = b.u16(p + 2);
        p += 4;
        if (!(flags & 2)) return "a part placed by matching points";
        // Must choose in the same order as readPlacement, or that function would read past what is
        // tested here. Flags 0x82, for example, need 2 + 8 = 10 bytes.
        const u64 placementBytes =
            ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : ((flags & 0x40) ? 4 : ((flags & 0x80) ? 8 : 0)));
        if (p + placementBytes > o.end) return "cut short";
        const Placement placement = readPlacement(b, p, flags);
        // Set before a part can be skipped, so that `continue` still ends the loop after the last
        // part.
        more = flags & 0x20;
        // The reader gives a part outside the font no outline.
        if (part >= f.numGlyphs) continue;
        // Goes down into the part first, because its depth and reach are used right after. A part
        // that was checked before returns at once.
        if (auto why = check(part); !why.empty()) return why;
        depth = std::max(depth, nesting[std::size_t(part)] + 1);
        const Reach placed = placedReach(placement, reach[std::size_t(part)]);
        // The reader keeps coordinates in 16 bits.
        if (placed.x > 32767 || placed.y > 32767) return "a part placed beyond the reader's coordinates";
        whole = {std::max(whole.x, placed.x), std::max(whole.y, placed.y)};
    }
    return depth > kMaxCompositeDepth ? "composite glyphs nest too deep" : "";
}

std::string Glyphs::check(int glyph) {
    // This reference stays valid while parts are checked further down, because the vectors have
    // their full size from the start.
    auto& depth = nesting[std::size_t(glyph)];
    if (depth >= 0) return {};
    if (depth == kChecking) return "composite glyphs nest in a loop";
    const Outline o = outlineOf(f, glyph);
    if (o.empty()) {
        depth = 0;
        return {};
    }
    if (o.end - o.at < 10) return "cut short";
    const int xMin = f.b.s16(o.at + 2), yMin = f.b.s16(o.at + 4), xMax = f.b.s16(o.at + 6),
              yMax = f.b.s16(o.at + 8);
    // Keeps the width and height that bakedBox computes from going negative.
    if (xMin > xMax || yMin > yMax) return "an inverted bounding box";
    const int contours = f.b.s16(o.at);
    // Marked before going down into the parts, so a glyph that contains itself, directly or
    // through others, meets its own mark instead of recursing without end.
    depth = kChecking;
    int below = 0;
    Reach extent;
    std::string why;
    if (contours > 0) {
        why = checkSimple(f, o, contours, extent);
    } else if (contours == -1) {
        why = checkComposite(o, below, extent);
    } else if (contours < 0) {
        why = "an outline of an unknown kind";
    }
    // A glyph with zero contours matches no branch above and passes with depth 0 and no reach.
    depth = why.empty() ? below : kUnchecked;
    reach[std::size_t(glyph)] = extent;
    return why;
}

// The box of one glyph baked at `scale` (pixels per font unit), oversampled twice across and
// padded as the atlas bakes it.
struct BakedBox {
    double w = 0, h = 0;
};
BakedBox bakedBox(const Font& f, const Outline& o, double scale) {
    if (o.empty()) return {};
    // At 32 pixels and a line height of 2048 the scale is 1/64. A box of 1000 by 1400 units then
    // gives 31.25 by 21.875, which becomes 35 by 25 pixels after rounding up and padding.
    const double w = double(f.b.s16(o.at + 6) - f.b.s16(o.at + 2)) * scale * 2;
    const double h = double(f.b.s16(o.at + 8) - f.b.s16(o.at + 4)) * scale;
    return {std::ceil(w) + 3, std::ceil(h) + 3};
}

std::string checkGlyphs(const Font& f, std::span<const std::uint16_t> ranges, std::span<const float> sizes) {
    Glyphs glyphs{f, std::vector<int>(std::size_t(f.numGlyphs), Glyphs::kUnchecked),
                  std::vector<Reach>(std::size_t(f.numGlyphs))};
    const double height = f.ascent - f.descent;
    double pixels = 0;
    for (std::size_t r = 0; r + 1 < ranges.size(); r += 2) {
        // `c` is wider than the 16-bit range ends, so a range that ends at 65535 still stops.
        for (unsigned c = ranges[r]; c <= ranges[r + 1]; ++c) {
            const long glyph = glyphOf(f, c);
            if (glyph < 0) return "the character map reads outside itself";
            if (glyph == 0) continue;
            // Must come before the glyph check, which uses the number as an index into its
            // vectors.
            if (glyph >= f.numGlyphs) return "the character map names a glyph the font does not have";
            if (auto why = glyphs.check(int(glyph)); !why.empty())
                return "glyph " + std::to_string(glyph) + ": " + why;
            for (float size : sizes) {
                const BakedBox box = bakedBox(f, outlineOf(f, int(glyph)), double(size) / height);
                if (box.w > kMaxGlyphSide || box.h > kMaxGlyphSide)
                    return "glyph " + std::to_string(glyph) + ": too large to bake";
                // Counted per code point and size, so a glyph shared by two code points counts
                // twice.
                pixels += box.w * box.h;
            }
        }
    }
    if (pixels > kMaxBakedPixels) return "its glyphs are too large to bake";
    return {};
}

} // namespace

Result<bool> checkFontFile(std::span<const unsigned char> bytes, std::span<const std::uint16_t> ranges,
                           std::span<const float> sizes) {
    Font f(bytes);
    // Each step reads only what the earlier ones have proved. Checking glyphs before locations, or
    // looking up code points before the map is checked, would read at untested offsets.
    std::string why = readDirectory(f);
    if (why.empty()) why = readMetrics(f);
    if (why.empty()) why = checkLocations(f);
    if (why.empty()) why = pickCharMap(f);
    if (why.empty()) why = checkCharMap(f);
    if (why.empty()) why = checkGlyphs(f, ranges, sizes);
    return why.empty() ? Check::success(true) : Check::failure(why);
}

} // namespace platform
