/*
 * Writes and reads the byte layout of the offline pack. Assemble copies the sections one after
 * another, each behind its length field, and Parse walks the same order with a single running
 * offset. Parse returns views, so the pack's bytes must outlive the sections, and it hands the
 * header back without judging its text.
 */
#include "net/OfflinePackLayout.h"
#include "platform/base/Result.h"

#include <algorithm>
#include <string>

namespace KES {
namespace {

void AppendLength(ENC_lib::Bytes& out, std::size_t length) {
    const std::size_t at = out.size();
    // The whole field is zeroed and only its first four bytes are then set, lowest byte first: 300
    // is stored as 44, 1, 0, 0.
    out.resize(at + OfflinePackLayout::LengthFieldBytes, 0);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
}

void AppendSection(ENC_lib::Bytes& out, std::span<const std::uint8_t> section) {
    AppendLength(out, section.size());
    out.insert(out.end(), section.begin(), section.end());
}

} // namespace

std::int64_t OfflinePackLayout::ReadLength(std::span<const std::uint8_t> pack, std::size_t at) {
    // Testing the offset first keeps the unsigned subtraction from wrapping around.
    if (at > pack.size() || pack.size() - at < LengthFieldBytes) return -1;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t{pack[at + static_cast<std::size_t>(i)]} << (8 * i);
    // Read as signed, a stored length of 2^31 or more turns negative, so Parse refuses it by the
    // same test as a missing field.
    return static_cast<std::int32_t>(value);
}

platform::Result<OfflinePackLayout::Sections> OfflinePackLayout::Parse(std::span<const std::uint8_t> pack) {
    using Result = platform::Result<Sections>;
    if (pack.size() < EmptyPackBytes) return Result::failure("the pack is shorter than its header");
    Sections sections;
    sections.header = pack.first(HeaderBytes);
    std::span<const std::uint8_t>* parts[] = {&sections.pageBlock, &sections.cacheDat, &sections.cacheInf};
    std::size_t at = HeaderBytes;
    for (auto* part : parts) {
        const std::int64_t length = ReadLength(pack, at);
        if (length < 0) return Result::failure("a section length is negative or missing");
        at += LengthFieldBytes;
        // Comparing with the bytes left avoids a sum that could overflow. The subtraction cannot
        // wrap, because ReadLength found the whole length field inside the pack.
        if (static_cast<std::uint64_t>(length) > pack.size() - at)
            return Result::failure("a section runs past the end of the pack");
        *part = pack.subspan(at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    // Three empty sections end at 128 + 3 * 32 = 224, the smallest size that passes.
    if (at != pack.size()) return Result::failure("bytes follow the last section");
    return Result::success(sections);
}

ENC_lib::Bytes OfflinePackLayout::Assemble(std::span<const std::uint8_t> pageBlock,
                                           std::span<const std::uint8_t> cacheDat,
                                           std::span<const std::uint8_t> cacheInf) {
    ENC_lib::Bytes out(HeaderBytes, 0);
    std::copy(HeaderText.begin(), HeaderText.end(), out.begin());
    out.reserve(EmptyPackBytes + pageBlock.size() + cacheDat.size() + cacheInf.size());
    AppendSection(out, pageBlock);
    AppendSection(out, cacheDat);
    AppendSection(out, cacheInf);
    return out;
}

} // namespace KES
