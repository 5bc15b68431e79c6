// The check of a finished transfer's body on arbitrary bytes.
#include "FuzzInput.h"

#include "net/ReplyCheck.h"

namespace N = KES::ENLACER_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    N::CheckReplyBody(KES::ENC_lib::Bytes(data, data + size));
    N::IsBlankText(atlas::fuzz::textOf(data, size));
    return 0;
}
