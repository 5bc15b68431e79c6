/*
 * Cuts a package text into items by searching for fixed tags, and passes each to a callback as
 * views into that text. ScanPackage walks forward from one item to the next, and WithoutCdata
 * trims each payload before it is passed on. Nothing is copied, so the text must outlive the use
 * of the views.
 */
#include "net/PackageScan.h"

namespace KES::ENLACER_lib {
namespace {

constexpr std::string_view kItem = "<O>";
constexpr std::string_view kIdOpen = "<fileID>";
constexpr std::string_view kIdClose = "</fileID>";
constexpr std::string_view kBytesOpen = "<bytes>";
constexpr std::string_view kBytesClose = "</bytes>";
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

} // namespace

std::string_view WithoutCdata(std::string_view payload) {
    // Without the opening mark a trailing "]]>" is payload and stays: "abc]]>" comes back whole.
    if (!payload.starts_with(kCdataOpen)) return payload;
    payload.remove_prefix(kCdataOpen.size());
    if (payload.ends_with(kCdataClose)) payload.remove_suffix(kCdataClose.size());
    return payload;
}

std::string ScanPackage(std::string_view text, const std::function<void(const PackageItemText&)>& onItem) {
    std::size_t position = 0;
    for (std::size_t index = 0;; ++index) {
        const auto item = text.find(kItem, position);
        if (item == std::string_view::npos) return {};
        const auto idOpen = text.find(kIdOpen, item);
        // Each search starts from the tag before it, and a miss is handed down the chain as npos,
        // so testing bytesClose alone covers all four tags.
        const auto idClose =
            idOpen == std::string_view::npos ? idOpen : text.find(kIdClose, idOpen + kIdOpen.size());
        const auto bytesOpen = idClose == std::string_view::npos ? idClose : text.find(kBytesOpen, idClose);
        const auto bytesClose = bytesOpen == std::string_view::npos
                                    ? bytesOpen
                                    : text.find(kBytesClose, bytesOpen + kBytesOpen.size());
        if (bytesClose == std::string_view::npos)
            return "item " + std::to_string(index) + " without its fileID and bytes tags";
        PackageItemText found;
        found.index = index;
        // With idOpen at 3 the id starts at 11; a closing tag at 15 gives a length of 15 - 3 - 8 =
        // 4.
        found.fileId = text.substr(idOpen + kIdOpen.size(), idClose - idOpen - kIdOpen.size());
        const auto payloadStart = bytesOpen + kBytesOpen.size();
        found.payload = WithoutCdata(text.substr(payloadStart, bytesClose - payloadStart));
        if (onItem) onItem(found);
        // Resuming at the closing tag skips the payload, so an "<O>" inside it does not start an
        // item.
        position = bytesClose;
    }
}

} // namespace KES::ENLACER_lib
