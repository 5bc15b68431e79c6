/*
 * Unpacks an offline pack in memory, with the cheap checks ahead of the costly decompression.
 * Header text is only logged or warned about; after that the first failing step ends the reading
 * with its message. The page list is copied into a map, but the cache files stay views, so the
 * caller must keep the pack's bytes alive while it uses them.
 */
#include "net/OfflinePackReader.h"

#include "core/EncLzf.h"
#include "core/EncUtf8.h"
#include "net/OfflinePackInstall.h"
#include "net/OfflinePackLayout.h"
#include "net/OfflinePackPageList.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"

namespace KES {
namespace {

// The header as text, without its zero padding.
std::string HeaderText(std::span<const std::uint8_t> pack) {
    // A pack shorter than a header is read as far as it goes, for the log; the layout check
    // refuses it afterwards.
    std::string text = ENC_lib::Utf8Text(pack.data(), std::min(pack.size(), OfflinePackLayout::HeaderBytes));
    // For a text of nothing but zeros the search gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of('\0') + 1);
    return text;
}

} // namespace

platform::Result<OfflinePackReader::Unpacked> OfflinePackReader::Read(std::span<const std::uint8_t> pack) {
    using Result = platform::Result<Unpacked>;
    const std::string head = HeaderText(pack);
    platform::Log::message("Head  " + head);
    // Packs of other builders may carry another header text; the layout checks below decide.
    if (head != OfflinePackLayout::HeaderText)
        platform::Log::warning("Offline pack: unexpected header text, reading it anyway");
    const auto sections = OfflinePackLayout::Parse(pack);
    if (!sections) return Result::failure(sections.error);
    const auto& s = sections.value;
    platform::Log::message("pairUrlFw_length  " + std::to_string(s.pageBlock.size()));
    platform::Log::message("cache_dat_length  " + std::to_string(s.cacheDat.size()));
    platform::Log::message("cache_inf_length  " + std::to_string(s.cacheInf.size()));
    if (!OfflinePackInstall::Usable(s.cacheDat, s.cacheInf))
        return Result::failure("the packed cache files do not belong together");
    // The limit, 268435456 bytes, keeps a malformed block from unpacking without bound.
    const auto list = ENC_lib::LzfBlock::Decompress(s.pageBlock, MaxPageListBytes);
    if (!list) return Result::failure("the page list: " + list.error);
    Unpacked out;
    out.pairs = OfflinePackPageList::Parse(ENC_lib::Utf8Text(list.value));
    out.cacheDat = s.cacheDat;
    out.cacheInf = s.cacheInf;
    return Result::success(std::move(out));
}

} // namespace KES
