#pragma once
// The package text scan: finds each item ("<O>", then "<fileID>" id "</fileID>", then "<bytes>"
// payload "</bytes>") by ordinal search, one pass over the text, never parsing it as XML.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace KES::ENLACER_lib {

struct PackageItemText {
    std::size_t index = 0;    // counted from 0
    std::string_view fileId;  // Base64 of the item id, as written
    std::string_view payload; // without its CDATA wrapping
};

// Calls `onItem` for each item in text order. An item whose four tags do not all follow its "<O>"
// ends the scan: the text of that problem is returned ("" when the scan reached the end). The
// views point into `text`. Never fails.
std::string ScanPackage(std::string_view text, const std::function<void(const PackageItemText&)>& onItem);
// The payload without "<![CDATA[" at its start and then, only after that, "]]>" at its end.
std::string_view WithoutCdata(std::string_view payload);

} // namespace KES::ENLACER_lib
