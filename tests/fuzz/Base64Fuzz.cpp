// Base64 decoding of arbitrary text; what decodes encodes back to text that decodes the same.
#include "FuzzInput.h"

#include "core/EncBase64.h"

#include <cstdlib>

namespace E = KES::ENC_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto text = atlas::fuzz::textOf(data, size);
    E::IsBase64String(text);
    static_cast<void>(E::Base64ToUTF8(text));
    static_cast<void>(E::Base64ToASCII(text));
    auto bytes = E::Base64Decode(text);
    if (!bytes) return 0;
    auto again = E::Base64Decode(E::Base64Encode(bytes.value));
    if (!again || again.value != bytes.value) std::abort();
    return 0;
}
