// Reply bytes to reply text (plain, Base64 or encrypted under the test keys), the reply type, and
// the splitting of a package reply into its items.
#include "FuzzInput.h"

#include "net/PackageScan.h"
#include "net/ReplyDecoder.h"
#include "support/system/TestSecrets.h"

namespace N = KES::ENLACER_lib;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    atlas::fuzz::quietLog();
    atlas::test::installTestSecrets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KES::ENC_lib::Bytes bytes(data, data + size);
    N::ReplyProbe(bytes, N::kProbeBytes);
    const auto decoded = N::DecodeReplyBytes(bytes, size % 2 == 1, true);
    N::FindReplyType(decoded.text);
    N::ScanPackage(decoded.text, [](const N::PackageItemText& item) { N::WithoutCdata(item.payload); });
    N::ScanPackage(atlas::fuzz::textOf(data, size), [](const N::PackageItemText&) {});
    return 0;
}
